#pragma once

#include "cli/list_request.h"

#include <QByteArrayList>
#include <QString>

/// The command's arguments, read.
struct CommandLine
{
    enum class Action
    {
        List,    ///< run the request
        Help,    ///< show text on standard output, succeed
        Version, ///< the same
        Misuse   ///< show text on standard error, fail with status 2
    };
    Action action = Action::List;
    ListRequest request;
    QString text;

    /// Reads the arguments after the program's name. They stay bytes where they name files, so
    /// a folder or output name that is not UTF-8 reaches the system unchanged.
    static CommandLine parse(const QByteArrayList& arguments);
};
