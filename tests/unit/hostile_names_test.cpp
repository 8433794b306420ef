// Hostile file names through the reader, the display name and the stripping rule.
#include "listing/display_name.h"
#include "listing/strip_file_ext.h"
#include "platform/directory_reader.h"
#include "support/hostile_names.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <map>

namespace {

TEST(HostileNames, EachIsReadBackOnceByteForByte)
{
    TempFolder folder;
    MakeHostileNames(folder);
    const auto entries = ReadDirectory(folder.nativePath(), false);
    ASSERT_TRUE(entries.has_value());
    // Counts by name, so a name returned twice shows as 2 and one altered on the way as 0, since
    // operator[] inserts a zero.
    std::map<QByteArray, int> seen;
    for (const DirEntry& entry : *entries)
        ++seen[entry.name];
    // Needed besides the counts below, which look up expected names alone and would miss an extra
    // entry.
    EXPECT_EQ(entries->size(), size_t(HostileNames().size()) + 2); // "." and ".."
    for (const HostileName& name : HostileNames()) {
        SCOPED_TRACE(name.label);
        EXPECT_EQ(seen[name.onDisk], 1);
    }
}

TEST(HostileNames, DisplayNameIsOneLineOfValidText)
{
    for (const HostileName& name : HostileNames()) {
        SCOPED_TRACE(name.label);
        const QString text = DisplayName(name.onDisk);
        EXPECT_EQ(text, name.listed);
        for (QChar c : text)
            EXPECT_TRUE(c.unicode() >= 0x20 && c.unicode() != 0x7F) << int(c.unicode());
        EXPECT_FALSE(text.isEmpty());
    }
}

TEST(HostileNames, StrippedOnceBeforeTheLastFullStop)
{
    for (const HostileName& name : HostileNames()) {
        SCOPED_TRACE(name.label);
        // Starts from the expected listed text, so a fault in DisplayName fails the test above and
        // not this one.
        EXPECT_EQ(StripFileExt(name.listed), name.stripped);
    }
}

} // namespace
