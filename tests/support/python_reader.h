#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

/// Runs a Python 3 script with the arguments and answers what it printed as JSON; an undefined
/// value (with the script's error output in *error) when it failed or printed no JSON.
QJsonValue RunPython(const QString& script, const QStringList& arguments, QString* error);
