#include "ui/error_box.h"

#include "listing/lumbra_error.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace ErrorBox {
namespace {

Hook& testHook()
{
    static Hook hook;
    return hook;
}

QString messageOf(const std::exception& e)
{
    if (auto* lumbra = dynamic_cast<const LumbraError*>(&e))
        return lumbra->message();
    return QString::fromUtf8(e.what());
}

// Walks down std::nested_exception chains to the innermost failure with a message.
QString innermostMessage(const std::exception& e)
{
    QString message = messageOf(e);
    try {
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        const QString innerMessage = innermostMessage(inner);
        if (!innerMessage.isEmpty())
            message = innerMessage;
    } catch (...) {
    }
    return message;
}

} // namespace

QString ApplicationTitle(const QString& executablePath)
{
    QString name = executablePath.mid(executablePath.lastIndexOf(u'/') + 1);
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

QString Text(const std::exception& failure)
{
    QString text = innermostMessage(failure);
    if (!text.isEmpty() && text.back().unicode() > u'.')
        text += u'.';
    return text;
}

void Show(const std::exception& failure)
{
    const QString caption = ApplicationTitle(QCoreApplication::applicationFilePath());
    const QString text = Text(failure);
    if (testHook()) {
        testHook()(caption, text);
        return;
    }
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, active);
    box.exec();
    if (active)
        active->activateWindow();
    if (focus)
        focus->setFocus();
}

void setTestHook(Hook hook)
{
    testHook() = std::move(hook);
}

} // namespace ErrorBox

void RunHandler(const std::function<void()>& handler)
{
    static int depth = 0;
    if (depth > 0) {
        handler();
        return;
    }
    struct Depth
    {
        Depth() { ++depth; }
        ~Depth() { --depth; }
    };
    try {
        Depth guard;
        handler();
    } catch (const std::exception& failure) {
        ErrorBox::Show(failure);
    }
}

void RunSlot(const std::function<void()>& handler)
{
    try {
        RunHandler(handler);
    } catch (const std::exception& failure) {
        ErrorBox::Show(failure);
    }
}
