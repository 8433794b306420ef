/*
 * Turns the argument bytes into a ListRequest, or into a text to show together with the action
 * that says how. The bytes are decoded for Qt's parser, while RawArguments remembers the original
 * bytes of arguments that do not survive decoding; the folder and output names are looked up there
 * once the parser has found them. Help and version are answered before option values are checked.
 * The first bad value ends parsing with a Misuse result, so the request may be used only when the
 * action is List.
 */
#include "cli/command_line.h"

#include "listing/display_name.h"
#include "listing/mask.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <utility>

namespace {

// These two lists run in parallel: the position of a name picks the value. "html" is at index 3,
// and Formats[3] is TreeFormat::Html. A new format must go to the same position in both, or names
// would select the wrong writer.
const QStringList FormatNames{"plain", "tree", "csv", "html", "json", "pdf"};
constexpr TreeFormat Formats[] = {TreeFormat::Plain, TreeFormat::Tree, TreeFormat::Csv,
                                  TreeFormat::Html,  TreeFormat::Json, TreeFormat::Pdf};
// Paired by position like the formats: "date" is at index 2 and Sorts[2] is TreeSort::Date.
const QStringList SortNames{"name", "size", "date", "extension"};
constexpr TreeSort Sorts[] = {TreeSort::Name, TreeSort::Size, TreeSort::Date, TreeSort::Extension};
// In the order of TextEncoding, as the save dialog lists them.
const QStringList EncodingNames{"ansi", "ascii", "unicode", "unicode-be", "utf-8", "utf-7"};

// The parser reads text; names of files must stay bytes. Arguments that are not UTF-8 are
// remembered by the text they decode to, with the "--output=" or "-o" in front cut off too.
class RawArguments
{
public:
    // An argument is remembered only if its text does not encode back to the same bytes. For the
    // rest the text alone is enough, as bytesOf() can rebuild the bytes from it.
    explicit RawArguments(const QByteArrayList& arguments)
    {
        for (const QByteArray& raw : arguments) {
            const QString text = decode(raw);
            m_texts.append(text);
            if (text.toUtf8() == raw)
                continue;
            // The whole argument is a key because it may be the folder itself, or a value standing
            // apart from its option, as in "-o NAME".
            m_bytes.insert(text, raw);
            // The parser returns only the value, so the value needs a key of its own. For
            // "--output=NAME" that is what follows the first '=', so a name may itself contain
            // '='; for "-oNAME" it is what follows the first two bytes. A lone "-" or "-o" has no
            // attached value and adds no second key.
            if (const qsizetype equals = raw.indexOf('='); raw.startsWith("--") && equals > 0)
                m_bytes.insert(decode(raw.mid(equals + 1)), raw.mid(equals + 1));
            else if (raw.startsWith('-') && !raw.startsWith("--") && raw.size() > 2)
                m_bytes.insert(decode(raw.mid(2)), raw.mid(2));
        }
    }

    const QStringList& texts() const { return m_texts; }
    // A text that is not a key came from valid UTF-8, so encoding it again gives exactly the bytes
    // that were passed in.
    QByteArray bytesOf(const QString& text) const { return m_bytes.value(text, text.toUtf8()); }

private:
    static QString decode(const QByteArray& raw) { return DecodedUtf8(raw); }

    QStringList m_texts;
    QHash<QString, QByteArray> m_bytes;
};

// The options are kept as objects so that parse() asks the parser about the same definitions that
// were registered, with no option name spelled twice. Their descriptions are translated when the
// object is built, so translators have to be installed before that.
struct Options
{
    QCommandLineOption mask{
        "mask",
        QCoreApplication::translate("CommandLine",
                                    "Files whose names match MASK; several masks separated by ';'. "
                                    "Default: * (every file)."),
        "MASK", "*"};
    QCommandLineOption hidden{
        "hidden",
        QCoreApplication::translate("CommandLine", "List hidden files and enter hidden folders.")};
    QCommandLineOption system{
        "system",
        QCoreApplication::translate(
            "CommandLine", "List system files (FIFOs, sockets, devices) and enter such folders.")};
    QCommandLineOption stripExt{
        "strip-ext",
        QCoreApplication::translate("CommandLine", "Show file names without their extension.")};
    // The default has to be one of EncodingNames, just as those of the sort and format options
    // have to be in their lists. The parser returns it when the option is absent, and parse()
    // looks it up like a typed value; an unlisted default would make every run without the option
    // a misuse.
    QCommandLineOption encoding{
        "encoding",
        QCoreApplication::translate(
            "CommandLine", "Text encoding: ansi (the locale's character set, the default), "
                           "ascii, unicode, unicode-be, utf-8 or utf-7. JSON is always UTF-8."),
        "NAME", "ansi"};
    QCommandLineOption recursive{
        {"r", "recursive"},
        QCoreApplication::translate("CommandLine", "List the subfolders too, at any depth.")};
    // There is no default value here: parse() derives the depth from --recursive unless this
    // option is set.
    QCommandLineOption maxDepth{
        "max-depth",
        QCoreApplication::translate("CommandLine",
                                    "List subfolders down to depth N (0: FOLDER alone)."),
        "N"};
    QCommandLineOption details{
        "details",
        QCoreApplication::translate("CommandLine", "Show each file's size, date and attributes.")};
    QCommandLineOption bytes{
        "bytes", QCoreApplication::translate(
                     "CommandLine", "Show sizes in exact bytes, not in units such as MiB.")};
    QCommandLineOption exclude{
        "exclude",
        QCoreApplication::translate("CommandLine",
                                    "Leave out files and folders whose names match MASK; several "
                                    "masks separated by ';'."),
        "MASK"};
    QCommandLineOption sort{
        "sort",
        QCoreApplication::translate(
            "CommandLine", "Order of the files in each folder: name (the default), size (largest "
                           "first), date (newest first) or extension (then name)."),
        "KEY", "name"};
    QCommandLineOption reverse{
        "reverse",
        QCoreApplication::translate("CommandLine", "Files and folders in the opposite order.")};
    QCommandLineOption folders{
        "folders", QCoreApplication::translate(
                       "CommandLine", "List folders alone, each with its files and bytes, own and "
                                      "with subfolders; with --sort size the heaviest first.")};
    QCommandLineOption format{
        "format",
        QCoreApplication::translate(
            "CommandLine",
            "Output format: plain (the default), tree, csv, html, json, pdf (the printed report)."),
        "FORMAT", "plain"};
    QCommandLineOption output{
        {"o", "output"},
        QCoreApplication::translate("CommandLine",
                                    "Write to FILE, replaced only once the listing is complete."),
        "FILE"};
    QCommandLineOption followLinks{
        "follow-links", QCoreApplication::translate(
                            "CommandLine", "Enter symbolic links to folders, each folder once.")};
    QCommandLineOption oneFileSystem{
        "one-file-system",
        QCoreApplication::translate("CommandLine", "Do not enter folders on other file systems.")};
    QCommandLineOption print{
        "print", QCoreApplication::translate("CommandLine",
                                             "Print the plain listing on the printer instead.")};
    QCommandLineOption printer{
        "printer",
        QCoreApplication::translate("CommandLine", "Print on printer NAME, not the default one."),
        "NAME"};
    QCommandLineOption help{{"h", "help"},
                            QCoreApplication::translate("CommandLine", "Show this help and exit.")};
    QCommandLineOption version{
        "version", QCoreApplication::translate("CommandLine", "Show the version and exit.")};

    // The positional argument is declared for the help text only. The parser accepts any number of
    // them, so parse() has to count the folders itself.
    void addTo(QCommandLineParser& parser) const
    {
        parser.addOptions({mask,     hidden,  system, stripExt,    encoding,      recursive,
                           maxDepth, details, bytes,  exclude,     sort,          reverse,
                           folders,  format,  output, followLinks, oneFileSystem, print,
                           printer,  help,    version});
        parser.addPositionalArgument(
            "FOLDER",
            QCoreApplication::translate("CommandLine",
                                        "Folder to list; default: the current directory."),
            "[FOLDER]");
    }
};

// The request in the result keeps its default values and means nothing. The text already ends its
// lines, so the caller prints it as it is.
CommandLine misuse(const QString& problem)
{
    CommandLine result;
    result.action = CommandLine::Action::Misuse;
    result.text =
        QCoreApplication::translate(
            "CommandLine", "lumbra-list: %1\nTry 'lumbra-list --help' for more information.\n")
            .arg(problem);
    return result;
}

// The option's value among the names; -1 when it is none of them.
int choiceOf(const QCommandLineParser& parser, const QCommandLineOption& option,
             const QStringList& names)
{
    // The value is lowered before the lookup, so "--format HTML" finds "html" and gives 3. The
    // names in the lists must therefore be lower case. Callers must test for a negative result
    // before they use it as an index.
    return int(names.indexOf(parser.value(option).toLower()));
}

// For "--sort foo" this gives "invalid --sort 'foo'; choose one of name, size, date, extension".
// The value is shown as typed, not in lower case.
QString unknownChoice(const QCommandLineParser& parser, const QCommandLineOption& option,
                      const QStringList& names)
{
    return QCoreApplication::translate("CommandLine", "invalid --%1 '%2'; choose one of %3")
        .arg(option.names().constLast(), parser.value(option), names.join(QStringLiteral(", ")));
}

} // namespace

// Options that depend on each other are read before they are compared, and each check returns at
// once, so only the first problem is reported.
CommandLine CommandLine::parse(const QByteArrayList& arguments)
{
    const RawArguments raw(arguments);
    const Options options;
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Lists the files of FOLDER, and with -r those of its subfolders."));
    options.addTo(parser);
    // The parser skips the first element as the program's name. The arguments come without one, so
    // a name is put in front; otherwise the first real argument would be lost. parse() is used
    // because, unlike process(), it reports an error instead of ending the program.
    if (!parser.parse(QStringList{QStringLiteral("lumbra-list")} + raw.texts()))
        return misuse(parser.errorText());

    CommandLine result;
    // Checked ahead of the values, so "--help --format foo" still shows the help. An unknown
    // option has already failed in the parser, even next to --help.
    if (parser.isSet(options.help)) {
        result.action = Action::Help;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(options.version)) {
        result.action = Action::Version;
        result.text =
            QStringLiteral("lumbra-list %1\n").arg(QCoreApplication::applicationVersion());
        return result;
    }

    ListRequest& request = result.request;
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1)
        return misuse(QCoreApplication::translate("CommandLine", "one FOLDER only, not %1")
                          .arg(folders.size()));
    // Without a folder argument the request keeps its default, ".".
    if (!folders.isEmpty())
        request.folder = raw.bytesOf(folders.constFirst());

    const int format = choiceOf(parser, options.format, FormatNames);
    if (format < 0)
        return misuse(unknownChoice(parser, options.format, FormatNames));
    request.format = Formats[format];
    const int encoding = choiceOf(parser, options.encoding, EncodingNames);
    if (encoding < 0)
        return misuse(unknownChoice(parser, options.encoding, EncodingNames));
    // No second table is used here: the position is the enum's value, so "unicode" at index 2
    // becomes TextEncoding(2). Reordering EncodingNames alone would silently select other
    // encodings.
    request.encoding = TextEncoding(encoding);

    TreeWalkOptions& walk = request.options;
    // The mask is passed on unchecked, unlike the one for --exclude below.
    walk.mask = parser.value(options.mask);
    walk.hidden = parser.isSet(options.hidden);
    walk.system = parser.isSet(options.system);
    walk.stripExtensions = parser.isSet(options.stripExt);
    walk.details = parser.isSet(options.details);
    walk.exactBytes = parser.isSet(options.bytes);
    walk.followLinks = parser.isSet(options.followLinks);
    walk.oneFileSystem = parser.isSet(options.oneFileSystem);
    const int sort = choiceOf(parser, options.sort, SortNames);
    if (sort < 0)
        return misuse(unknownChoice(parser, options.sort, SortNames));
    walk.sort = Sorts[sort];
    walk.reverse = parser.isSet(options.reverse);
    walk.exclude = parser.value(options.exclude);
    const QStringList excluded = SplitMask(walk.exclude);
    // One blank element is enough to refuse the whole option, and so is a mask that splits into
    // nothing. The isSet test keeps the check away from runs without --exclude, whose value is
    // empty.
    if (parser.isSet(options.exclude) &&
        (excluded.isEmpty() || std::any_of(excluded.begin(), excluded.end(),
                                           [](const QString& e) { return e.trimmed().isEmpty(); })))
        return misuse(QCoreApplication::translate("CommandLine", "--exclude '%1': %2")
                          .arg(walk.exclude, QCoreApplication::translate(
                                                 "FileFilter", "Search string cannot be blank")));
    // -1 stands for no limit and 0 for the folder alone. An explicit --max-depth replaces either
    // one: "--max-depth 2" enters two levels without -r, and "-r --max-depth 2" stops at two.
    walk.maxDepth = parser.isSet(options.recursive) ? -1 : 0;
    if (parser.isSet(options.maxDepth)) {
        bool number = false;
        walk.maxDepth = parser.value(options.maxDepth).toInt(&number);
        // The conversion fails for text, for fractions and for numbers beyond int such as
        // 3000000000. A negative number converts well but is refused too, since -1 would otherwise
        // mean no limit.
        if (!number || walk.maxDepth < 0)
            return misuse(QCoreApplication::translate(
                              "CommandLine", "invalid --max-depth '%1'; give a whole number from 0")
                              .arg(parser.value(options.maxDepth)));
    }

    if (parser.isSet(options.output))
        request.output = raw.bytesOf(parser.value(options.output));
    // An empty name in the request means standard output, so "--output=" has to be stopped here or
    // the listing would go there unnoticed.
    if (request.output.isEmpty() && parser.isSet(options.output))
        return misuse(QCoreApplication::translate("CommandLine", "--output needs a file name"));
    walk.setFoldersOnly(parser.isSet(options.folders));
    request.print = parser.isSet(options.print);
    request.printer = parser.value(options.printer);
    // A printer name without --print would have no effect, so it is refused rather than ignored.
    if (parser.isSet(options.printer) && !request.print)
        return misuse(QCoreApplication::translate("CommandLine", "--printer goes with --print"));
    // The format is compared by value, so "--print --format plain" is accepted although the option
    // is given. For --output its mere presence counts.
    if (request.print && (parser.isSet(options.output) || request.format != TreeFormat::Plain))
        return misuse(QCoreApplication::translate(
            "CommandLine",
            "--print prints the plain listing; it takes no --output and no other --format"));
    return result;
}
