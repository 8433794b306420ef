/*
 * Checks the exact bytes ProgressLine writes, with a temporary file standing in for a terminal.
 * The delay passed in, an hour or zero, settles whether an update shows. Inner scopes destroy the
 * line before the stream is read, so what it writes on closing counts too.
 */
#include "cli/progress_line.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace std::chrono_literals;

struct Stream
{
    Stream() : file(std::tmpfile()) {}
    ~Stream() { std::fclose(file); }

    std::string text() const
    {
        std::fflush(file);
        // Reading after writing on one FILE needs a reposition in between; this one also starts
        // again from the first byte.
        std::rewind(file);
        std::string all;
        for (int c; (c = std::fgetc(file)) != EOF;)
            all += char(c);
        return all;
    }

    std::FILE* file;
};

TreeWalkProgress at(qint64 entries, const QString& folder)
{
    return TreeWalkProgress{entries, folder};
}

} // namespace

TEST(ProgressLine, SilentWhileTheWalkIsShort)
{
    Stream stream;
    {
        ProgressLine line(true, stream.file, 1h);
        line.update(at(10, "a"));
    }
    EXPECT_EQ(stream.text(), "");
}

TEST(ProgressLine, NeverWhenNotShown)
{
    Stream stream;
    {
        ProgressLine line(false, stream.file, 0ms);
        line.update(at(10, "a"));
    }
    EXPECT_EQ(stream.text(), "");
}

TEST(ProgressLine, RewritesInPlaceAndClearsAtTheEnd)
{
    Stream stream;
    {
        ProgressLine line(true, stream.file, 0ms);
        line.update(at(10, ""));
    }
    EXPECT_EQ(stream.text(), "\r\033[K10 entries  .\r\033[K");
}

TEST(ProgressLine, KeepsTheEndOfALongFolderWithinTheLine)
{
    Stream stream;
    ProgressLine line(true, stream.file, 0ms);
    const QString folder = QString(200, 'x') + "/last";
    line.update(at(7, folder));
    // Read while the line still lives, so the closing clear is absent: 4 control bytes plus 79
    // make 83.
    const std::string text = stream.text();
    // Not a terminal: 80 columns, one left free so the cursor does not wrap.
    EXPECT_EQ(text.size(), std::string("\r\033[K").size() + 79);
    EXPECT_EQ(text.substr(text.size() - 8), "xxx/last");
    EXPECT_NE(text.find("7 entries  ..."), std::string::npos);
}
