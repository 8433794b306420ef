/*
 * Runs one request, either as a listing to a descriptor or file, or as a print job. Both ways open
 * their destination first, then let walk() send the tree through a ProblemKeepingSink into a
 * format writer, which writes to a ListingOutput. Failure and cancellation are checked before the
 * output is committed or printed, so a walk that was cut short gets neither. Unreadable folders
 * are collected on the way and named at the end, where they also decide the exit status.
 */
#include "cli/list_command.h"

#include "cli/memory_listing_output.h"
#include "cli/print_handoff.h"
#include "listing/problem_keeping_sink.h"
#include "output/descriptor_listing_output.h"
#include "output/file_listing_output.h"
#include "output/tree_format.h"
#include "platform/charset_converter.h"
#include "platform/disk_tree_source.h"
#include "platform/file_system.h"
#include "platform/stop_signals.h"
#include "platform/terminal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <unistd.h>

namespace {

// Used for the root and for the output file. With "/home/u" as the current directory, "docs"
// becomes "/home/u/docs" before it is cleaned.
QByteArray absolutePath(const QByteArray& path)
{
    if (path.startsWith('/'))
        return FileSystem::CleanPath(path);
    return FileSystem::CleanPath(FileSystem::CurrentDirectory() + '/' + path);
}

// Listing on the terminal shows its own progress; the line would only break it up.
bool progressShown(const ListRequest& request)
{
    // The line needs a terminal on standard error and a listing that goes elsewhere: to the
    // printer, to a file, or to a redirected standard output.
    return Terminal::IsTerminal(STDERR_FILENO) &&
           (request.print || !request.output.isEmpty() || !Terminal::IsTerminal(STDOUT_FILENO));
}

} // namespace

ListCommand::ListCommand(const ListRequest& request)
    : m_request(request), m_root(absolutePath(request.folder)), m_progress(progressShown(request))
{
}

int ListCommand::fail(const QString& message)
{
    std::fprintf(stderr, "lumbra-list: %s\n", message.toUtf8().constData());
    return Failed;
}

int ListCommand::run()
{
    // With no current directory, the constructor has turned a relative "docs" into "/docs", which
    // is a different folder. The run has to stop before that path is walked.
    if (FileSystem::CurrentDirectory().isEmpty() && !m_request.folder.startsWith('/'))
        return fail(
            QCoreApplication::translate("ListCommand", "the current directory no longer exists"));
    return m_request.print ? print() : list();
}

int ListCommand::list()
{
    const QByteArray ansi = LocaleCharset();
    std::unique_ptr<ListingOutput> output;
    if (m_request.output.isEmpty()) {
        output = std::make_unique<DescriptorListingOutput>(STDOUT_FILENO);
    } else {
        const QByteArray path = absolutePath(m_request.output);
        output = std::make_unique<FileListingOutput>(ListingWriter::ListingTarget::inFolder(
            FileSystem::FolderOf(path), FileSystem::LastComponent(path)));
    }
    // The writer works on *output, which is declared earlier and so is destroyed after it.
    std::unique_ptr<TreeListingSink> writer =
        MakeListingWriter(m_request.options, m_request.format, m_request.encoding, ansi, *output);
    // A file that cannot be created or a character set iconv lacks fails before the walk.
    if (!output->status())
        return fail(output->status().error());
    ProblemKeepingSink sink(*writer);
    const Result<TreeWalker::Outcome> result = walk(sink);
    if (!result)
        return fail(result.error());
    // Returns before commit(), so an interrupted listing does not replace an existing file.
    // SIGINT, number 2, gives the status 130.
    if (result.value() == TreeWalker::Outcome::Cancelled)
        return 128 + m_stopSignal;
    // Writing may still fail here, after a walk that went well, so the result is checked before
    // success is reported.
    if (const Result<void> committed = output->commit(); !committed)
        return fail(committed.error());
    return statusAfter(result.value(), sink.problems());
}

// The printer is claimed before the walk, so an unusable one is reported without a long wait.
int ListCommand::print()
{
    PrintHandoff printer;
    if (const Result<void> started = printer.start(m_request.printer); !started)
        return fail(started.error());

    // The lines of the plain listing, as the plain format writes them.
    MemoryListingOutput text;
    std::unique_ptr<TreeListingSink> writer = MakeListingWriter(
        m_request.options, TreeFormat::Plain, TextEncoding::Utf8, QByteArray(), text);
    ProblemKeepingSink sink(*writer);
    const Result<TreeWalker::Outcome> result = walk(sink);
    if (!result)
        return fail(result.error());
    if (result.value() == TreeWalker::Outcome::Cancelled)
        return 128 + m_stopSignal;
    // Flushed first, so that bytes() holds the whole listing. The byte order mark is then cut off,
    // or it would be printed at the start of the first line. "a\r\nb\r\n" splits into "a", "b" and
    // an empty rest, which is dropped; a split gives at least one element, so there is one to
    // remove.
    text.flush();
    // Display texts hold no control characters, so CR LF ends lines and nothing else.
    QStringList lines =
        QString::fromUtf8(text.bytes().mid(ByteOrderMark(TextEncoding::Utf8).size()))
            .split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last line's end
    if (const Result<void> printed = printer.print(lines); !printed)
        return fail(printed.error());
    return statusAfter(result.value(), sink.problems());
}

Result<TreeWalker::Outcome> ListCommand::walk(TreeListingSink& sink)
{
    TreeWalkHeading heading;
    heading.rootOnDisk = m_root;
    heading.root = FileSystem::DisplayPath(m_root);
    heading.options = m_request.options;
    heading.generated = QDateTime::currentDateTime();

    DiskTreeSource source;
    TreeWalker walker(source);
    // Named, so that it lasts for the whole walk and not just for one statement.
    const StopSignals stop;
    Result<TreeWalker::Outcome> result =
        walker.walk(heading, sink, [this](const TreeWalkProgress& progress) {
            // Returning false makes the walker stop. The signal is kept in the member because
            // list() and print() need its number for the exit status.
            m_progress.update(progress);
            m_stopSignal = StopSignals::raised();
            return m_stopSignal == 0;
        });
    // Must precede any message the callers write to standard error, which would otherwise run into
    // the progress line.
    m_progress.clear();
    return result;
}

int ListCommand::statusAfter(TreeWalker::Outcome outcome, const std::vector<TreeProblem>& problems)
{
    for (const TreeProblem& problem : problems)
        std::fputs(QCoreApplication::translate("ListCommand", "lumbra-list: cannot read %1: %2\n")
                       .arg(shownPath(problem.path), problem.message)
                       .toUtf8()
                       .constData(),
                   stderr);
    // An outcome other than Complete gives SomeUnreadable even if no problem was recorded.
    // Cancelled does not get here, as both callers return earlier.
    return outcome == TreeWalker::Outcome::Complete && problems.empty() ? Listed : SomeUnreadable;
}

// Puts the path under the folder as the user gave it, not under the absolute root: "docs" and
// "a/b" give "docs/a/b". The folder "/" gets no second slash, so "etc" becomes "/etc".
QString ListCommand::shownPath(const QString& relative) const
{
    const QString folder = FileSystem::DisplayPath(m_request.folder);
    if (relative.isEmpty() || relative == QLatin1String("."))
        return folder;
    return folder.endsWith('/') ? folder + relative : folder + '/' + relative;
}
