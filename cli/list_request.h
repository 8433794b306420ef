#pragma once

#include "listing/tree_listing_sink.h"
#include "output/text_encoding.h"
#include "output/tree_format.h"

#include <QByteArray>
#include <QString>

/// What one run of the command was asked to do.
struct ListRequest
{
    QByteArray folder = QByteArrayLiteral("."); ///< as given, bytes as the system has them
    TreeWalkOptions options;
    TreeFormat format = TreeFormat::Plain;
    TextEncoding encoding = TextEncoding::Ansi; ///< the save dialog's first choice
    QByteArray output;                          ///< file to write; empty: standard output
    bool print = false;                         ///< print the plain listing instead
    QString printer;                            ///< empty: the system's default printer
};
