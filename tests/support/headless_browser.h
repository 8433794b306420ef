#pragma once

#include <QString>

/// The Chromium of the system, started headless with a profile of its own that goes when the
/// call returns. The page's script runs with timers on virtual time for budgetMs, then the
/// document as the script left it comes back. Empty (and *error) when Chromium is missing or
/// failed.
QString DumpDom(const QString& url, int budgetMs, QString* error);
