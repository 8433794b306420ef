/*
 * Builds one fixed table of names with their expected list texts, and creates the files from the
 * same table, so that files and expectations cannot drift apart.
 */
#include "support/hostile_names.h"

#include "support/temp_folder.h"

namespace {

// Reads up to the terminating zero, so a text with a zero character inside would be cut there.
QString u(const char16_t* text)
{
    return QString::fromUtf16(text);
}

QList<HostileName> make()
{
    // 251 + 4 = 255 bytes, the longest name common Linux file systems take.
    const QByteArray longAscii = QByteArray(251, 'x') + ".txt";
    // 125 two-byte letters and 5 ASCII bytes also make 255 bytes, but only 130 characters.
    const QByteArray longUtf8 = QByteArray("\xc3\xa9").repeated(125) + "x.txt";
    const QString accents = QString(125, u'\u00e9');
    // Each invalid byte is expected as one U+FFFD, as are line breaks, tabs and escape characters,
    // whereas U+0085 and U+2028 stay. In a new entry, end the literal after a \x escape if a hex
    // digit follows, as the escape would swallow it.
    return {
        {"not UTF-8", "bad\xff\xfe.txt", u(u"bad\uFFFD\uFFFD.txt"), u(u"bad\uFFFD\uFFFD")},
        {"cut UTF-8 sequence", "cut\xc3.txt", u(u"cut\uFFFD.txt"), u(u"cut\uFFFD")},
        {"newline", "new\nline.txt", u(u"new\uFFFDline.txt"), u(u"new\uFFFDline")},
        {"carriage return", "cr\rname.txt", u(u"cr\uFFFDname.txt"), u(u"cr\uFFFDname")},
        {"CR LF at the end", "crlf\r\n", u(u"crlf\uFFFD\uFFFD"), u(u"crlf\uFFFD\uFFFD")},
        {"escape sequence", "esc\x1b[31mred\x1b[0m.txt", u(u"esc\uFFFD[31mred\uFFFD[0m.txt"),
         u(u"esc\uFFFD[31mred\uFFFD[0m")},
        {"tab", "tab\there.txt", u(u"tab\uFFFDhere.txt"), u(u"tab\uFFFDhere")},
        {"next line U+0085", "nel\xc2\x85.txt", u(u"nel\u0085.txt"), u(u"nel\u0085")},
        {"line separator U+2028", "ls\xe2\x80\xa8.txt", u(u"ls\u2028.txt"), u(u"ls\u2028")},
        {"leading blank", " lead.txt", u(u" lead.txt"), u(u" lead")},
        {"trailing blank", "trail.txt ", u(u"trail.txt "), u(u"trail")},
        {"blanks around, no extension", "  both  ", u(u"  both  "), u(u"  both  ")},
        {"255 bytes ASCII", longAscii, QString::fromLatin1(longAscii), QString(251, u'x')},
        {"255 bytes UTF-8", longUtf8, accents + u(u"x.txt"), accents + u(u"x")},
        {"full stop after the extension", "dot.txt.", u(u"dot.txt."), u(u"dot.txt")},
        {"case 1", "Case.txt", u(u"Case.txt"), u(u"Case")},
        {"case 2", "case.txt", u(u"case.txt"), u(u"case")},
        {"case 3", "CASE.TXT", u(u"CASE.TXT"), u(u"CASE")},
        {"backslash", "back\\slash.txt", u(u"back\\slash.txt"), u(u"back\\slash")},
        {"colon after the full stop", "v1.0:final", u(u"v1.0:final"), u(u"v1.0:final")},
        {"format directives", "%s%n%x.txt", u(u"%s%n%x.txt"), u(u"%s%n%x")},
    };
}

} // namespace

const QList<HostileName>& HostileNames()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const QList<HostileName> names = make();
    return names;
}

// The three names that differ only in case become three files only on a case-sensitive file
// system.
void MakeHostileNames(TempFolder& folder)
{
    for (const HostileName& name : HostileNames())
        folder.makeFile(name.onDisk);
}
