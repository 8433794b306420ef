#pragma once

#include "sample_set.h"

#include <QString>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class MainWindow;
class FileListView;

/// Drives the real main window through the steps the benchmark times. Each step runs the
/// same code a user action runs, then lets the window handle the events it caused (layout,
/// repaint), so a figure is the time until the window answers again.
class WindowBench
{
public:
    /// Opens the window in startFolder (its tree starts in the current directory).
    explicit WindowBench(const QString& startFolder);
    ~WindowBench();

    /// Hands a folder to the file list as the tree does; returns the time taken.
    double handOver(const QString& folder);

    SampleSet wholeRefresh(int repetitions);
    /// A refresh after one file was added to `folder` (the listed folder), which is taken away
    /// again after each run; `shown` tells whether every such refresh listed the new file.
    SampleSet refreshAfterAdding(const QString& folder, int repetitions, bool& shown);
    /// Types the given masks one after the other into the mask box, `repetitions` rounds.
    SampleSet keystrokes(const QStringList& masks, int repetitions);
    /// Only the stripping pass of the change handler, over a freshly refreshed listing.
    SampleSet strippingPass(int repetitions);
    /// A refresh with "File Ext" checked (refresh, stripping pass, count).
    SampleSet refreshWithFileExt(int repetitions);

    int entryCount() const;
    /// Whether the count label agrees with the listing.
    bool countShown() const;
    /// Writes the listing as saving does, as "ANSI" or as "Unicode" (UTF-16); returns the
    /// time, or a negative value when the listing writer is not part of this build.
    double writeListing(const QString& fileName, bool unicode = false);
    FileListView* list() const { return m_list; }

private:
    void setMaskSilently(const QString& mask);
    void setFileExtSilently(bool checked);

    std::unique_ptr<MainWindow> m_window;
    FileListView* m_list = nullptr;
    QLineEdit* m_mask = nullptr;
    QCheckBox* m_fileExt = nullptr;
    QLabel* m_count = nullptr;
};
