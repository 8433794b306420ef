// Saves the listing of a folder tree from a window as the window's Save As File does, and
// reports how long it took and the longest time the window's event loop did not run meanwhile.
//
//   lumbra_export_bench FOLDER OUTPUT [plain|csv] [details]
#include "output/tree_format.h"
#include "platform/file_system.h"
#include "ui/tree_listings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: lumbra_export_bench FOLDER OUTPUT [plain|csv] [details]\n");
        return 2;
    }
    TreeWalkHeading heading;
    heading.rootOnDisk = FileSystem::CleanPath(QFile::encodeName(args[1]));
    heading.root = FileSystem::DisplayPath(heading.rootOnDisk);
    heading.options.mask = QStringLiteral("*");
    heading.options.maxDepth = -1;
    heading.options.details = args.contains(QStringLiteral("details"));
    heading.generated = QDateTime::currentDateTime();
    const TreeFormat format =
        args.value(3) == QLatin1String("csv") ? TreeFormat::Csv : TreeFormat::Plain;

    QWidget window;
    window.show();
    // The event loop's pulse: the longest gap between two runs of a 1 ms timer.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer pulse;
    QObject::connect(&pulse, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    QElapsedTimer total;
    total.start();
    sinceTick.start();
    pulse.start(1);
    TreeListings::Save(&window, heading, format, TextEncoding::Ansi,
                       ListingWriter::ListingTarget::fromPath(args[2]));
    pulse.stop();
    std::printf("export %.3f s, longest pause of the event loop %lld ms\n",
                double(total.elapsed()) / 1000.0, static_cast<long long>(longestGap));
    return 0;
}
