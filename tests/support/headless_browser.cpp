/*
 * Runs Chromium once per call and returns what it prints on standard output, after checking that
 * it ended normally with exit code 0.
 */
#include "support/headless_browser.h"

#include "support/temp_folder.h"

#include <QProcess>
#include <QStandardPaths>

QString DumpDom(const QString& url, int budgetMs, QString* error)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) {
        *error = QStringLiteral("chromium is not installed (Debian package chromium)");
        return {};
    }
    // Declared before the process, so it is destroyed after it: the browser is gone before its
    // profile folder is removed.
    const TempFolder profile;
    QProcess browser;
    browser.start(chromium,
                  {"--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", "--no-first-run",
                   "--user-data-dir=" + profile.path(),
                   QStringLiteral("--virtual-time-budget=%1").arg(budgetMs), "--dump-dom", url});
    // Slow under sanitizers on shared machines; a browser that hangs still ends the test.
    if (!browser.waitForFinished(180000) || browser.exitStatus() != QProcess::NormalExit ||
        browser.exitCode() != 0) {
        // After a timeout the browser is still running; killing it and waiting lets its error
        // output be collected. Only the last 4000 bytes go into the message.
        browser.kill();
        browser.waitForFinished();
        *error = QStringLiteral("chromium failed: ") + browser.errorString() + u'\n' +
                 QString::fromUtf8(browser.readAllStandardError().right(4000));
        return {};
    }
    return QString::fromUtf8(browser.readAllStandardOutput());
}
