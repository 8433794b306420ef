// Times the file list's paths on folders of 10,000 to 1,000,000 entries against the floor of
// reading the folder; see bench/README.md.
#include "bench_report.h"
#include "desktop/icon_theme.h"
#include "directory_floor.h"
#include "fixture_maker.h"
#include "platform/heap_reuse.h"
#include "ui/standard_icons.h"
#include "window_bench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The entry count alone names the folder, 10000 giving files-10000 under the cache, so the run
// that makes a fixture and the runs that list it agree on the path.
QString fixtureFolder(const QString& cache, int count)
{
    return cache + QStringLiteral("/files-") + QString::number(count);
}

// The folder is opened and read anew for each sample; the returned entry count is dropped because
// only the time matters here.
SampleSet measureFloor(const QString& folder, int repetitions)
{
    return SampleSet::measure(repetitions, [&] { ReadDirectoryFloor(folder); });
}

// `cat` writing the same bytes to the same disk, process start included.
SampleSet measureCat(const QString& source, const QString& target, int repetitions)
{
    return SampleSet::measure(repetitions, [&] {
        QProcess cat;
        cat.setStandardOutputFile(target);
        cat.start(QStringLiteral("cat"), {source});
        // -1 waits without a limit. The default gives up after 30 seconds, which would end the
        // sample before a long copy had finished.
        cat.waitForFinished(-1);
    });
}

// The same copy flushed to the disk, as the writer's atomic replace must do before renaming.
SampleSet measureFlushedCopy(const QString& source, const QString& target, int repetitions)
{
    return SampleSet::measure(repetitions, [&] {
        QProcess dd;
        // conv=fsync makes dd flush the target before it exits, so the wait below covers the
        // disk's work and not just the copy into the page cache.
        dd.start(QStringLiteral("dd"),
                 {QStringLiteral("if=") + source, QStringLiteral("of=") + target,
                  QStringLiteral("bs=1M"), QStringLiteral("conv=fsync"),
                  QStringLiteral("status=none")});
        dd.waitForFinished(-1);
    });
}

// The writer has to go first: the file it leaves behind is the source that cat and dd then copy,
// which is what makes the three figures comparable byte for byte.
void measureWriter(WindowBench& bench, const BenchReport& report, const QString& cache, int count,
                   int repetitions)
{
    const QString out = cache + QStringLiteral("/out");
    QDir().mkpath(out);
    const QString listing = out + QStringLiteral("/listing-%1.txt").arg(count);
    SampleSet writer;
    for (int i = 0; i < repetitions; ++i) {
        const double took = bench.writeListing(listing);
        // A negative time means the build has no listing writer. Leaving here also skips the
        // copies, which would have no listing to read.
        if (took < 0) {
            report.note(QStringLiteral("listing writer: not in this build, not measured"));
            return;
        }
        writer.add(took);
    }
    const SampleSet cat =
        measureCat(listing, out + QStringLiteral("/cat-%1.txt").arg(count), repetitions);
    const SampleSet flushed =
        measureFlushedCopy(listing, out + QStringLiteral("/dd-%1.txt").arg(count), repetitions);
    report.row(QStringLiteral("listing writer, whole listing (ANSI)"), writer);
    report.row(QStringLiteral("cat of the same bytes to the same disk"), cat);
    report.row(QStringLiteral("same copy flushed to disk (dd conv=fsync)"), flushed);
    // Unicode listings go to a file of their own, so the size in the closing note is still that of
    // the ANSI listing the copies were made from.
    SampleSet unicode;
    for (int i = 0; i < repetitions; ++i)
        unicode.add(bench.writeListing(out + QStringLiteral("/unicode-%1.txt").arg(count), true));
    report.row(QStringLiteral("listing writer, whole listing (Unicode)"), unicode);
    // Ratios of medians: a writer at 30 ms against cat at 20 ms gives 1.50.
    report.note(QStringLiteral("writer / cat = %1, writer / flushed copy = %2 (%3 bytes)")
                    .arg(writer.median() / cat.median(), 0, 'f', 2)
                    .arg(writer.median() / flushed.median(), 0, 'f', 2)
                    .arg(QFileInfo(listing).size()));
}

// The order of steps matters. The hand-over points the window at this folder, and the later steps
// work on whatever the list then shows. Each of them puts the mask, the File Ext box and the
// folder's contents back, so the next one starts from the same state.
void measureFolder(WindowBench& bench, const QString& cache, int count, int repetitions)
{
    const QString folder = fixtureFolder(cache, count);
    SampleSet floor = measureFloor(folder, repetitions);
    const double handOver = bench.handOver(folder);
    const SampleSet whole = bench.wholeRefresh(repetitions);
    // Read before the mask and File Ext steps, so it is the count under the mask the window
    // started with.
    const int listed = bench.entryCount();
    bool addedShown = false;
    const SampleSet added = bench.refreshAfterAdding(folder, repetitions, addedShown);
    // Each round types all three masks and every mask is a sample of its own, so 7 repetitions
    // give 21 times behind one median.
    const SampleSet narrowing = bench.keystrokes(
        {QStringLiteral("*.t"), QStringLiteral("*.tx"), QStringLiteral("*.txt")}, repetitions);
    const SampleSet widening = bench.keystrokes({QStringLiteral("*")}, repetitions);
    const SampleSet stripping = bench.strippingPass(repetitions);
    const SampleSet withFileExt = bench.refreshWithFileExt(repetitions);
    // The floor again after the rest, so both ends of the run count.
    for (int i = 0; i < repetitions; ++i)
        floor.add(measureFloor(folder, 1).median());

    // Made only now because the constructor takes the floor's median once: with 7 repetitions it
    // covers 14 readings, 7 from before the steps and 7 from after. It also prints the heading, so
    // nothing of the table appears while the steps run.
    const BenchReport report(
        QStringLiteral("%1 entries, %2 listed under *.*").arg(count).arg(listed), floor);
    // A single time, so its median and maximum columns are equal.
    report.row(QStringLiteral("hand-over: first refresh, caches cold"), handOver);
    report.row(QStringLiteral("refresh, folder unchanged (FLBox, changed, count)"), whole);
    report.row(QStringLiteral("refresh after one file was added"), added);
    report.row(QStringLiteral("keystroke: *.* -> *.t -> *.tx -> *.txt"), narrowing);
    report.row(QStringLiteral("keystroke: *.* -> * (lists every file)"), widening);
    report.row(QStringLiteral("stripping pass (File Ext)"), stripping);
    report.row(QStringLiteral("refresh with File Ext checked"), withFileExt);
    measureWriter(bench, report, cache, count, repetitions);
    // Covers the window's own steps only; the floor, the writer and the copies are left out.
    const double longest = std::max({handOver, whole.max(), added.max(), narrowing.max(),
                                     widening.max(), stripping.max(), withFileExt.max()});
    // The label is compared here, after all the steps, so it also shows whether the window came
    // back to a consistent state.
    report.note(QStringLiteral("longest single step: %1 ms; count label %2; added file %3")
                    .arg(longest, 0, 'f', 1)
                    .arg(bench.countShown() ? QStringLiteral("agrees") : QStringLiteral("WRONG"))
                    .arg(addedShown ? QStringLiteral("listed") : QStringLiteral("NOT LISTED")));
}

// One hand-over and one refresh, for /usr/bin/time to read the peak resident set.
int residentRun(const QString& cache, int count)
{
    // Neither this run nor firstRun makes the fixture; the folder must already be there from a
    // full run. The cache folder is just where the window starts.
    WindowBench bench(cache);
    bench.handOver(fixtureFolder(cache, count));
    bench.wholeRefresh(1);
    std::printf("%d listed\n", bench.entryCount());
    return 0;
}

// The kernel counts from the start of the process, so a caller takes a reading before and after a
// step and subtracts.
long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The floor (median of three readings) and one first listing with caches cold, on one line,
// for a script that runs it in fresh processes and takes medians.
int firstRun(const QString& cache, int count)
{
    const QString folder = fixtureFolder(cache, count);
    WindowBench bench(cache);
    const double floor = measureFloor(folder, 3).median();
    // Taken after the window is up and the floor is read, so their page faults stay out of the
    // difference.
    const long faultsBefore = minorFaults();
    const double first = bench.handOver(folder);
    // The ratio is the hand-over divided by the floor: 10 ms over 4 ms prints 2.500.
    std::printf("floor %.1f ms, first listing %.1f ms, ratio %.3f, %d listed, %ld page faults\n",
                floor, first, first / floor, bench.entryCount(), minorFaults() - faultsBefore);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // As the window's own process does.
    KeepLargeBlocksForReuse();
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "");
    EnsureIconTheme();
    InstallStandardIcons();

    QCommandLineParser parser;
    parser.addHelpOption();
    const QString defaultCache =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
        QStringLiteral("/lumbra-bench");
    parser.addOption({QStringLiteral("cache"), QStringLiteral("Fixture folder."),
                      QStringLiteral("dir"), defaultCache});
    parser.addOption({QStringLiteral("sizes"), QStringLiteral("Entry counts, comma-separated."),
                      QStringLiteral("list"), QStringLiteral("10000,100000,1000000")});
    parser.addOption({QStringLiteral("reps"), QStringLiteral("Repetitions per figure."),
                      QStringLiteral("n"), QStringLiteral("7")});
    parser.addOption({QStringLiteral("resident"),
                      QStringLiteral("Only list the folder of this size once (for time -v)."),
                      QStringLiteral("count")});
    parser.addOption({QStringLiteral("first"),
                      QStringLiteral("Only time the floor and one first listing of this size."),
                      QStringLiteral("count")});
    // Prints the help or an error and exits by itself for --help or an unknown option, so the code
    // below sees only options it knows.
    parser.process(app);

    // Made absolute because WindowBench changes the current folder to the cache. A relative "b"
    // would afterwards resolve as b/b.
    const QString cache = QDir(parser.value(QStringLiteral("cache"))).absolutePath();
    if (parser.isSet(QStringLiteral("resident")))
        return residentRun(cache, parser.value(QStringLiteral("resident")).toInt());
    if (parser.isSet(QStringLiteral("first")))
        return firstRun(cache, parser.value(QStringLiteral("first")).toInt());

    // Text that is not a number converts to 0 and is raised to 1, so every figure has at least one
    // sample.
    const int repetitions = std::max(1, parser.value(QStringLiteral("reps")).toInt());
    // The leading 0 makes an empty fixture, files-0, and with it the cache folder the window
    // starts in, even if no other size is given. The measuring loop begins at index 1 to pass over
    // it.
    std::vector<int> sizes{0};
    for (const QString& size : parser.value(QStringLiteral("sizes")).split(u','))
        sizes.push_back(size.toInt());
    // All fixtures are made before the window opens, so making files never overlaps with a
    // measurement; the first that fails ends the run with status 1.
    for (int count : sizes) {
        std::printf("fixture %s ...\n", qPrintable(fixtureFolder(cache, count)));
        // Flushed so the line shows before the long work starts, even when the output goes to a
        // pipe.
        std::fflush(stdout);
        if (!FixtureMaker(fixtureFolder(cache, count)).make(count))
            return 1;
    }
    // One window serves all sizes in the order given, so a later folder replaces the listing of
    // the one before it.
    WindowBench bench(cache);
    for (size_t i = 1; i < sizes.size(); ++i)
        measureFolder(bench, cache, sizes[i], repetitions);
    return 0;
}
