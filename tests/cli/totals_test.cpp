// Totals as the disk has them, checked against what Python's os.lstat counts, and names that
// are not UTF-8 found again from the JSON.
#include "command_run.h"
#include "support/python_reader.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Reads the listing and the tree; answers, per folder path, [own files, own bytes, all files,
// all bytes] from the listing and the same counted from the disk: a name is a file when lstat
// says it is not a folder; bytes are lstat's, each (device, inode) once in the whole walk, in
// the order the listing met the names.
const QString TotalsChecker = QStringLiteral(R"(
import json, os, stat, sys
root, listing = sys.argv[1], json.load(open(sys.argv[2], encoding="utf-8"))
seen = set()
own = {}
for folder in listing["folders"]:
    files = bytes_ = 0
    for f in folder["files"]:
        st = os.lstat(os.path.join(root, f["path"]))
        files += 1
        if (st.st_dev, st.st_ino) not in seen:
            bytes_ += st.st_size
            if st.st_nlink > 1:
                seen.add((st.st_dev, st.st_ino))
    own[folder["path"]] = (files, bytes_)
result = {}
for i, folder in enumerate(listing["folders"]):
    p = folder["path"]
    below = [q for q in own if p == "" or q == p or q.startswith(p + "/")]
    disk = [own[p][0], own[p][1], sum(own[q][0] for q in below), sum(own[q][1] for q in below)]
    total = listing["folderTotals"][i]
    listed = [folder["fileCount"], folder["bytes"], total["allFiles"], total["allBytes"]]
    result[p] = {"disk": disk, "listed": listed}
result["grand"] = {"disk": sum(v[1] for v in own.values()), "listed": listing["totals"]["bytes"]}
print(json.dumps(result))
)");

// Rebuilds each file's path on disk from the listing and opens it; prints what it read.
const QString PathRebuilder = QStringLiteral(R"(
import base64, json, os, sys
root, listing = os.fsencode(sys.argv[1]), json.load(open(sys.argv[2], encoding="utf-8"))
read = []
for folder in listing["folders"]:
    for f in folder["files"]:
        rel = base64.b64decode(f["pathBytes"]) if "pathBytes" in f else f["path"].encode()
        with open(os.path.join(root, rel), "rb") as handle:
            read.append(handle.read().decode())
print(json.dumps(sorted(read)))
)");

void makeSparse(const QByteArray& path, off_t size)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::ftruncate(fd, size), 0);
    ::close(fd);
}

// Hard links, a link, a sparse file and a hidden folder.
void makeTree(TempFolder& folder)
{
    folder.makeFile("a.txt", QByteArray(1000, 'a'));
    folder.makeDir("sub");
    folder.makeFile("sub/b.txt", QByteArray(300, 'b'));
    QCOMPARE(::link(folder.pathOf("a.txt").constData(), folder.pathOf("sub/a-again").constData()),
             0);
    QCOMPARE(
        ::link(folder.pathOf("sub/b.txt").constData(), folder.pathOf("sub/b-again").constData()),
        0);
    folder.makeSymlink("sub/to-a", "../a.txt");
    folder.makeDir("sub/deeper");
    makeSparse(folder.pathOf("sub/deeper/sparse"), off_t(1) << 40);
    folder.makeDir(".hidden");
    folder.makeFile(".hidden/h.txt", QByteArray(7, 'h'));
}

QJsonObject jsonOf(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

QString filesText(const QJsonValue& count)
{
    const qint64 n = count.toInteger();
    return QString::number(n) + (n == 1 ? QStringLiteral(" file") : QStringLiteral(" files"));
}

// Per folder of a JSON listing, in the order the walk left them (each after its subfolders):
// "[1 file, 6; with subfolders 2 files, 5006]", the path and '/' before it when asked.
QStringList foldersAsLeft(const QJsonObject& listing, bool withPath)
{
    const QJsonArray folders = listing["folders"].toArray();
    QStringList left;
    std::vector<qsizetype> open;
    const auto leave = [&] {
        const QJsonObject folder = folders[open.back()].toObject();
        const QJsonObject total = listing["folderTotals"][open.back()].toObject();
        open.pop_back();
        const QString path = folder["path"].toString();
        left << (withPath ? (path.isEmpty() ? QStringLiteral(".") : path) + "/  " : QString()) +
                    QStringLiteral("[%1, %2; with subfolders %3, %4]")
                        .arg(filesText(folder["fileCount"]))
                        .arg(folder["bytes"].toInteger())
                        .arg(filesText(total["allFiles"]))
                        .arg(total["allBytes"].toInteger());
    };
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString path = folders[i]["path"].toString();
        while (!open.empty()) {
            const QString parent = folders[open.back()]["path"].toString();
            if (parent.isEmpty() || path.startsWith(parent + u'/'))
                break;
            leave();
        }
        open.push_back(i);
    }
    while (!open.empty())
        leave();
    return left;
}

} // namespace

class TotalsTest : public QObject
{
    Q_OBJECT

private slots:
    void totalsAreAsOnDisk();
    void namesThatAreNotUtf8CanBeFoundAgain();
    void foldersViewHasTheWalksTotalsHeaviestFirst();
    void detailsLinesHaveEachFoldersTotals_data();
    void detailsLinesHaveEachFoldersTotals();
};

void TotalsTest::totalsAreAsOnDisk()
{
    TempFolder folder;
    makeTree(folder);
    const QString out = folder.path() + "/../" + QFileInfo(folder.path()).fileName() + ".json";
    const CommandRun run = CommandRun::of(
        {"-r", "--details", "--hidden", "--system", "--format", "json", "-o", out, folder.path()});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QString error;
    const QJsonObject checked = RunPython(TotalsChecker, {folder.path(), out}, &error).toObject();
    QFile::remove(out);
    QVERIFY2(!checked.isEmpty(), qPrintable(error));
    QCOMPARE(checked.size(), 5); // four folders and the grand total
    for (auto it = checked.begin(); it != checked.end(); ++it) {
        const QJsonObject pair = it.value().toObject();
        QVERIFY2(pair["disk"] == pair["listed"],
                 qPrintable(it.key() + ": " + QJsonDocument(pair).toJson(QJsonDocument::Compact)));
    }
    // The hard link and the link did not add their target's bytes again.
    QCOMPARE(checked["grand"]["listed"].toDouble(),
             double((qint64(1) << 40) + 1000 + 300 + 7 + 8 /* "../a.txt" */));
}

void TotalsTest::namesThatAreNotUtf8CanBeFoundAgain()
{
    TempFolder folder;
    folder.makeDir("dir\xFF");
    folder.makeFile("dir\xFF/latin\xE9.txt", "one");
    folder.makeFile("dir\xFF/plain.txt", "two");
    folder.makeFile("bad\xC3(.txt", "three");
    const QString out = folder.path() + "/../" + QFileInfo(folder.path()).fileName() + ".json";
    const CommandRun run = CommandRun::of({"-r", "--format", "json", "-o", out, folder.path()});
    QCOMPARE(run.status, 0);
    QString error;
    const QJsonArray read = RunPython(PathRebuilder, {folder.path(), out}, &error).toArray();
    QFile::remove(out);
    QCOMPARE(read, (QJsonArray{"one", "three", "two"}));
}

void TotalsTest::foldersViewHasTheWalksTotalsHeaviestFirst()
{
    TempFolder folder;
    makeTree(folder);
    const QStringList walk{"-r", "--hidden", "--system", "--format", "json", folder.path()};
    const CommandRun listed = CommandRun::of(QStringList{"--details"} + walk);
    const CommandRun byName = CommandRun::of(QStringList{"--folders"} + walk);
    const CommandRun bySize = CommandRun::of(QStringList{"--folders", "--sort", "size"} + walk);
    QCOMPARE(byName.status, 0);
    QCOMPARE(bySize.status, 0);
    const QJsonObject walked = jsonOf(listed.out);
    QHash<QString, QJsonArray> expected; // path: own files, own bytes, all files, all bytes
    const QJsonArray folders = walked["folders"].toArray();
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QJsonObject total = walked["folderTotals"][i].toObject();
        expected.insert(
            folders[i]["path"].toString(),
            {folders[i]["fileCount"], folders[i]["bytes"], total["allFiles"], total["allBytes"]});
    }
    QCOMPARE(expected.size(), 4);
    for (const CommandRun* run : {&byName, &bySize}) {
        const QJsonArray rows = jsonOf(run->out)["folders"].toArray();
        QCOMPARE(rows.size(), expected.size());
        for (const QJsonValue& row : rows)
            QCOMPARE(QJsonArray({row["files"], row["bytes"], row["allFiles"], row["allBytes"]}),
                     expected.value(row["path"].toString()));
    }
    const auto order = [](const CommandRun& run) {
        QStringList paths;
        for (const QJsonValue& row : jsonOf(run.out)["folders"].toArray())
            paths << row["path"].toString();
        return paths;
    };
    QCOMPARE(order(byName), QStringList({"", ".hidden", "sub", "sub/deeper"}));
    QCOMPARE(order(bySize), QStringList({"", "sub", "sub/deeper", ".hidden"}));
}

void TotalsTest::detailsLinesHaveEachFoldersTotals_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("plain") << "plain";
    QTest::newRow("tree") << "tree";
}

// The folders' lines of the plain and tree formats say what the JSON does, which the test
// above holds to os.lstat.
void TotalsTest::detailsLinesHaveEachFoldersTotals()
{
    QFETCH(QString, format);
    TempFolder folder;
    makeTree(folder);
    const QStringList walk{"-r", "--details", "--bytes", "--hidden", "--system", folder.path()};
    const CommandRun json = CommandRun::of(walk + QStringList{"--format", "json"});
    const CommandRun text = CommandRun::of(walk + QStringList{"--format", format});
    QCOMPARE(json.status, 0);
    QCOMPARE(text.status, 0);
    const bool plain = format == QLatin1String("plain");
    QStringList shown;
    for (const QString& line : PlainLines(text.out))
        if (line.contains(QLatin1String("; with subfolders ")))
            shown << (plain ? line.trimmed() : line.mid(line.indexOf(u'[')));
    const QStringList expected = foldersAsLeft(jsonOf(json.out), plain);
    QCOMPARE(expected.size(), 4);
    QCOMPARE(shown, expected);
}

QTEST_GUILESS_MAIN(TotalsTest)
#include "totals_test.moc"
