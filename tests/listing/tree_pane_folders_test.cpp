/*
 * Checks which entries ShownInTreePane lets into the folder pane, by name and attributes together.
 * An entry must be a directory, carry neither Hidden nor System, and be neither "." nor "..".
 */
#include "listing/file_attributes.h"
#include "listing/tree_pane_folders.h"

#include <gtest/gtest.h>

namespace {

using namespace FileAttr;

struct PaneCase
{
    const char* name;
    quint32 attributes;
    bool shown;
};

class TreePaneFolders : public testing::TestWithParam<PaneCase>
{
};

TEST_P(TreePaneFolders, Shown)
{
    // Attributes are printed in hexadecimal on failure, so that single bits can be read off.
    EXPECT_EQ(ShownInTreePane(GetParam().name, GetParam().attributes), GetParam().shown)
        << GetParam().name << " " << std::hex << GetParam().attributes;
}

// The name "..." is shown, so only the exact names "." and ".." are left out, not each name that
// starts with a full stop. ReadOnly and Archive do not hide a folder.
INSTANTIATE_TEST_SUITE_P(Entries, TreePaneFolders,
                         testing::Values(PaneCase{"docs", Directory | Normal, true},
                                         PaneCase{"locked", Directory | ReadOnly, true},
                                         PaneCase{"archived", Directory | Archive, true},
                                         // Neither box of the window opens the pane to these.
                                         PaneCase{".config", Directory | Hidden, false},
                                         PaneCase{"odd", Directory | System, false},
                                         PaneCase{".", Directory | Normal, false},
                                         PaneCase{"..", Directory | Normal, false},
                                         PaneCase{"...", Directory | Normal, true},
                                         PaneCase{"notes.txt", Normal, false},
                                         PaneCase{"fifo", System, false}));

} // namespace
