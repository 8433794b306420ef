/*
 * Runs python3 as a child process for at most 60 seconds and parses its whole standard output as
 * one JSON document, so a script must print nothing else there.
 */
#include "support/python_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

QJsonValue RunPython(const QString& script, const QStringList& arguments, QString* error)
{
    QProcess python;
    // With -c, sys.argv[0] is "-c" and the first of the arguments is sys.argv[1].
    python.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        *error = QStringLiteral("python3 failed: ") + python.errorString() + u'\n' +
                 QString::fromUtf8(python.readAllStandardError());
        // After a timeout the child still runs; the QProcess destructor kills it on return.
        return QJsonValue(QJsonValue::Undefined);
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(python.readAllStandardOutput(), &parse);
    if (parse.error != QJsonParseError::NoError) {
        *error = parse.errorString();
        return QJsonValue(QJsonValue::Undefined);
    }
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}
