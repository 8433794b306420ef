#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

/// How `lumbra-list --print` hands the lines of a listing to the window's program, which alone
/// links the print support: `lumbra --print-piped-listing [PRINTER]` answers one line on its
/// standard output once it holds the printer (Ready, or the failure's message), reads the
/// listing from its standard input, prints it and answers again (Printed, or the message).
class PipedListing
{
public:
    static constexpr char Option[] = "--print-piped-listing";
    static constexpr char Ready[] = "ready";
    static constexpr char Printed[] = "printed";

    /// The line count, then each line in UTF-8, every one ended by a line feed. Display texts
    /// hold no control characters, so a line feed ends a line and nothing else.
    static QByteArray encode(const QStringList& lines);
    /// The lines, or nothing when the bytes were cut short or are not such a listing: a
    /// listing that did not arrive whole is not printed.
    static std::optional<QStringList> decode(const QByteArray& bytes);
};
