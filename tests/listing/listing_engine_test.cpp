/*
 * Runs the listing engine over folders held in memory and checks the rows, icon references,
 * signals and counts that come out. A test sets folder, mask and file type, and the listing is
 * looked at after refresh, which asks the source for names or filters those kept from an earlier
 * reading. Results are compared with fixed lists or with a second engine that reads the same
 * folder from scratch. A source that counts its readings shows when the kept names were used.
 */
#include "listing/listing_engine.h"
#include "support/counting_resource.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Aggregate whose field order the brace lists below rely on: {"l.txt", FileAttr::Normal, true} is
// a link, and a name alone is a normal file.
struct Entry
{
    QByteArray name;
    quint32 attributes = FileAttr::Normal;
    bool symlink = false;
};

// Folders as lists of entries; a folder it does not hold cannot be read.
class FakeSource : public DirectorySource
{
public:
    // False means that the folder could not be read. A visitor that asks to stop ends the loop
    // early, but the reading still counts as done. Attributes are handed over in full whatever
    // needReadOnly says.
    bool read(const QByteArray& folder, bool needReadOnly, const Visitor& visit) override
    {
        Q_UNUSED(needReadOnly);
        const auto found = folders.find(folder);
        if (found == folders.end())
            return false;
        for (const Entry& e : found->second) {
            if (!visit(e.name, e.attributes, e.symlink))
                break;
        }
        return true;
    }

    // Tests change this between refreshes to play a folder that changes on disk.
    std::map<QByteArray, std::vector<Entry>> folders;
};

QStringList texts(const ListingEngine& engine)
{
    return engine.listing().texts();
}

class ListingEngineTest : public testing::Test
{
protected:
    // Declared before the engine, which is built on it, so it is made first and destroyed last.
    FakeSource source;
    // The text length serves as the icon index, so a test can work out the expected icon from the
    // name.
    ListingEngine engine{source, [](QStringView text) { return quint32(text.size()); }};
};

// Order and mask both ignore case: A.TXT matches *.txt and sorts before b.txt. The default file
// type keeps hidden and system files out but lets read-only ones in.
TEST_F(ListingEngineTest, ListsFilesThatPassFilterAndMaskInOrder)
{
    source.folders["/f"] = {{"b.txt"},
                            {"A.TXT"},
                            {"c.doc"},
                            {".hid.txt", FileAttr::Hidden},
                            {"sub", FileAttr::Directory},
                            {"fifo.txt", FileAttr::System},
                            {"ro.txt", FileAttr::ReadOnly}};
    engine.setFolder("/f");
    engine.setMask(QStringLiteral("*.txt"));
    EXPECT_TRUE(engine.refresh().ok());
    EXPECT_EQ(texts(engine), (QStringList{"A.TXT", "b.txt", "ro.txt"}));
    EXPECT_EQ(engine.refreshCount(), 1);

    engine.setFileType(AttributeFilter{ftNormal, ftHidden, ftSystem});
    EXPECT_TRUE(engine.refresh().ok());
    EXPECT_EQ(texts(engine), (QStringList{".hid.txt", "A.TXT", "b.txt", "fifo.txt", "ro.txt"}));
}

TEST_F(ListingEngineTest, KeepsNameBytesAndGivesIconsAndLinkOverlay)
{
    // The two 0xE9 bytes are not valid UTF-8 here, so each shows as U+FFFD, which sorts after the
    // ASCII name.
    source.folders["/f"] = {{"\xe9t\xe9.txt"}, {"link.txt", FileAttr::Normal, true}};
    engine.setFolder("/f");
    ASSERT_TRUE(engine.refresh().ok());
    ASSERT_EQ(engine.listing().count(), 2);
    EXPECT_EQ(engine.listing().text(0), QStringLiteral("link.txt"));
    // One reference carries both values: index 8 is the length of link.txt, and overlay 1 marks a
    // link.
    EXPECT_EQ(IconIndexOf(engine.listing().iconRef(0)), 8u);
    EXPECT_EQ(OverlayOf(engine.listing().iconRef(0)), 1u);
    EXPECT_EQ(engine.listing().text(1), QStringLiteral("\uFFFDt\uFFFD.txt"));
    EXPECT_EQ(OverlayOf(engine.listing().iconRef(1)), 0u);
}

// An unreadable folder is no error: the old rows go, refresh succeeds and the count still rises to
// 2.
TEST_F(ListingEngineTest, UnreadableFolderListsAsEmpty)
{
    source.folders["/f"] = {{"a.txt"}};
    engine.setFolder("/f");
    ASSERT_TRUE(engine.refresh().ok());
    engine.setFolder("/gone");
    EXPECT_TRUE(engine.refresh().ok());
    EXPECT_EQ(engine.listing().count(), 0);
    EXPECT_EQ(engine.refreshCount(), 2);
}

TEST_F(ListingEngineTest, BlankMaskElementFailsWithItsMessageAndEmptiesTheListing)
{
    source.folders["/f"] = {{"a.txt"}, {"b.doc"}};
    engine.setFolder("/f");
    ASSERT_TRUE(engine.refresh().ok());
    ASSERT_EQ(engine.listing().count(), 2);

    // a.txt matches the first element, but b.doc goes on to the blank one and fails the whole
    // refresh. The rows of the earlier listing are dropped too, and refreshCount stays at 1
    // because a failed refresh is not counted.
    engine.setMask(QStringLiteral("*.txt;;*.doc"));
    EXPECT_EQ(engine.refresh().error(), QStringLiteral("Search string cannot be blank"));
    EXPECT_EQ(engine.listing().count(), 0);
    EXPECT_EQ(engine.refreshCount(), 1);

    engine.setMask(QStringLiteral("*.doc"));
    EXPECT_TRUE(engine.refresh().ok());
    EXPECT_EQ(texts(engine), QStringList{"b.doc"});
}

TEST_F(ListingEngineTest, FollowsTheFolderBetweenRefreshes)
{
    source.folders["/f"] = {{"a.txt"}, {"b.txt"}};
    engine.setFolder("/f");
    ASSERT_TRUE(engine.refresh().ok());
    // b.txt stays while a.txt goes and c.txt comes, so rows must be both removed and added.
    source.folders["/f"] = {{"b.txt"}, {"c.txt"}};
    ASSERT_TRUE(engine.refresh().ok());
    EXPECT_EQ(texts(engine), (QStringList{"b.txt", "c.txt"}));
    source.folders["/g"] = {{"z.txt"}};
    engine.setFolder("/g");
    ASSERT_TRUE(engine.refresh().ok());
    EXPECT_EQ(texts(engine), QStringList{"z.txt"});
}

// The signal comes once per refresh, not once per batch of names, and a folder of one file does
// not raise it.
TEST_F(ListingEngineTest, SignalsBusyOnceForALargeFolder)
{
    std::vector<Entry> many;
    for (int i = 0; i < 500; ++i)
        many.push_back({QByteArray("f") + QByteArray::number(i) + ".txt"});
    source.folders["/f"] = many;
    engine.setFolder("/f");
    int busy = 0;
    QObject::connect(&engine, &ListingEngine::busy, [&] { ++busy; });
    ASSERT_TRUE(engine.refresh().ok());
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(engine.listing().count(), 500);

    source.folders["/f"] = {{"one.txt"}};
    ASSERT_TRUE(engine.refresh().ok());
    EXPECT_EQ(busy, 1);
}

// The rows of a large listing are made in the engine's memory, which may be backed by huge
// pages, and the listing takes them over as they are.
TEST_F(ListingEngineTest, RowsOfTheListingComeFromTheEnginesMemory)
{
    std::vector<Entry> many;
    for (int i = 0; i < 3000; ++i)
        many.push_back({QByteArray("f") + QByteArray::number(i) + ".txt"});
    source.folders["/f"] = many;
    CountingResource memory;
    {
        // The inner scope destroys the engine before the last check, which expects every block
        // back; the counting memory has to outlive the engine that allocates from it.
        ListingEngine own(source, {}, &memory);
        own.setFolder("/f");
        ASSERT_TRUE(own.refresh().ok());
        ASSERT_EQ(own.listing().count(), 3000);
        const std::vector<size_t> sizes = memory.sizes();
        const size_t rowBytes = 3000 * sizeof(ListingEntryView);
        // Exactly one block of this size means that the final row array was neither allocated
        // twice nor copied into another from the same memory.
        EXPECT_EQ(std::count(sizes.begin(), sizes.end(), rowBytes), 1);
        // Still out: the listing holds the block it was given, not a copy of it.
        const size_t out = memory.bytesOut();
        own.listing().clear();
        EXPECT_EQ(memory.bytesOut(), out - rowBytes);
    }
    EXPECT_EQ(memory.blocksOut(), 0u);
}

// What a fresh engine lists for the folder now: texts and icon references.
std::vector<std::pair<QString, quint32>> readAfresh(const FakeSource& source, const QString& mask)
{
    // A separate source and engine, so nothing kept by the engine under test can leak into the
    // expected rows. The icon function is the same as there, which makes the references
    // comparable.
    FakeSource copy;
    copy.folders = source.folders;
    ListingEngine fresh(copy, [](QStringView text) { return quint32(text.size()); });
    fresh.setFolder("/f");
    fresh.setMask(mask);
    EXPECT_TRUE(fresh.refresh().ok());
    std::vector<std::pair<QString, quint32>> rows;
    for (int i = 0; i < fresh.listing().count(); ++i)
        rows.emplace_back(fresh.listing().text(i), fresh.listing().iconRef(i));
    return rows;
}

// Text and icon reference are compared together, so a row with the right name but a stale link
// overlay still counts as different.
std::vector<std::pair<QString, quint32>> rowsOf(const ListingEngine& engine)
{
    std::vector<std::pair<QString, quint32>> rows;
    for (int i = 0; i < engine.listing().count(); ++i)
        rows.emplace_back(engine.listing().text(i), engine.listing().iconRef(i));
    return rows;
}

// Readings of a changing folder list what a fresh engine reading it lists, however few or many
// names came, went or changed their attributes between them.
TEST_F(ListingEngineTest, ReadingAChangedFolderListsWhatAFreshReadingLists)
{
    using Change = std::function<void(std::vector<Entry>&)>;
    // Inserts at position 7, amid the other names, so a newcomer is not simply the last name read.
    // The folder must hold at least 7 entries.
    const auto add = [](QByteArray name, quint32 attributes = FileAttr::Normal) {
        return Change([=](std::vector<Entry>& f) { f.insert(f.begin() + 7, {name, attributes}); });
    };
    const auto drop = [](QByteArray name) {
        return Change([=](std::vector<Entry>& f) {
            std::erase_if(f, [&](const Entry& e) { return e.name == name; });
        });
    };
    // Replaces the entry where it stands, so the reading order stays the same and only the
    // attributes or link flag differ.
    const auto set = [](QByteArray name, quint32 attributes, bool symlink) {
        return Change([=](std::vector<Entry>& f) {
            for (Entry& e : f) {
                if (e.name == name)
                    e = {name, attributes, symlink};
            }
        });
    };
    struct Case
    {
        const char* what;
        std::vector<Change> readings; // each changes the folder, then it is read
    };
    // Each case starts from its own 400 files, and the readings within a case build on each other.
    // The two bad names of "equal display texts" both show as bad, U+FFFD and .txt, so distinct
    // names may give equal rows, and both must be listed.
    const std::vector<Case> cases{
        {"nothing", {Change([](auto&) {})}},
        {"one added", {add("m-new.txt")}},
        {"first and last", {add("!first.txt"), add("~last.txt")}},
        {"added in another case", {add("F0100.TXT")}},
        {"not matching the mask", {add("noext")}},
        {"non-ASCII and bad bytes", {add("r\xc3\xa9sum\xc3\xa9.txt"), add("bad\xff.txt")}},
        {"equal display texts", {add("bad\xff.txt"), add("bad\xfe.txt")}},
        {"one gone", {drop("f0100.txt")}},
        {"gone and come back", {drop("f0100.txt"), add("f0100.txt"), drop("f0100.txt")}},
        {"gone and another added", {Change([&](auto& f) {
             drop("f0100.txt")(f);
             add("f0100x.txt")(f);
         })}},
        {"made read-only", {set("f0100.txt", FileAttr::ReadOnly, false)}},
        {"made a link", {set("f0100.txt", FileAttr::Normal, true)}},
        {"made hidden", {set("f0100.txt", FileAttr::Hidden, false)}},
        {"many added", {Change([](auto& f) {
             for (int i = 0; i < 100; ++i)
                 f.push_back({"n" + QByteArray::number(i) + ".txt"});
         })}},
        {"many gone", {Change([](auto& f) { f.resize(f.size() - 100); })}},
    };
    const QString mask = QStringLiteral("*.*");
    for (const Case& c : cases) {
        std::vector<Entry> folder;
        // Adding 1000 and cutting the first digit pads with zeros: 7 gives 1007, then 007, then
        // f007.txt. Text order is therefore number order.
        for (int i = 0; i < 400; ++i)
            folder.push_back({"f" + QByteArray::number(1000 + i).mid(1) + ".txt"});
        FakeSource changing;
        changing.folders["/f"] = folder;
        ListingEngine kept(changing, [](QStringView text) { return quint32(text.size()); });
        kept.setFolder("/f");
        kept.setMask(mask);
        // This first refresh gives the engine something to keep; without it the later ones would
        // have no earlier reading to differ from.
        ASSERT_TRUE(kept.refresh().ok());
        for (const Change& change : c.readings) {
            change(changing.folders["/f"]);
            ASSERT_TRUE(kept.refresh().ok()) << c.what;
            EXPECT_EQ(rowsOf(kept), readAfresh(changing, mask)) << c.what;
        }
    }
}

// Texts rewritten in the listing since it was made are not carried into the next listing.
TEST_F(ListingEngineTest, RewrittenTextsAreListedAfresh)
{
    source.folders["/f"] = {{"a.txt"}, {"b.txt"}};
    engine.setFolder("/f");
    ASSERT_TRUE(engine.refresh().ok());
    // Both ways of rewriting are used: the rows read a and b, then a and x. The next refresh must
    // start from the names again, even for the two files that did not change.
    engine.listing().shortenTexts([](QStringView) { return 1; });
    engine.listing().setText(1, QStringLiteral("x"));
    source.folders["/f"].push_back({"c.txt"});
    ASSERT_TRUE(engine.refresh().ok());
    EXPECT_EQ(texts(engine), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

// A name that came reaches a blank mask element as a full reading would make it.
TEST_F(ListingEngineTest, NameThatCameReachesBlankMaskElement)
{
    // The first refresh succeeds because a.doc matches before the blank element. b.txt does not,
    // so it fails the refresh, and the row of a.doc goes as well.
    source.folders["/f"] = {{"a.doc"}};
    engine.setFolder("/f");
    engine.setMask(QStringLiteral("*.doc;;*.txt"));
    ASSERT_TRUE(engine.refresh().ok());
    source.folders["/f"].push_back({"b.txt"});
    EXPECT_EQ(engine.refresh().error(), QStringLiteral("Search string cannot be blank"));
    EXPECT_EQ(engine.listing().count(), 0);
}

// A source that says when the folder is unchanged, as a watch would, and counts its readings.
class WatchedSource : public FakeSource
{
public:
    bool read(const QByteArray& folder, bool needReadOnly, const Visitor& visit) override
    {
        ++reads;
        lastNeedReadOnly = needReadOnly;
        return FakeSource::read(folder, needReadOnly, visit);
    }
    // Vouches only for a folder it holds. It does not notice edits to folders, so a test that
    // changes one must clear the flag itself.
    bool unchangedSinceRead(const QByteArray& folder) override
    {
        ++asked;
        return unchanged && folders.count(folder);
    }

    bool unchanged = true;
    int reads = 0;
    int asked = 0;
    bool lastNeedReadOnly = false;
};

class WatchedEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // sub.txt fits the *.txt mask, so only its directory attribute can keep it out. Hidden,
        // system, read-only and link entries are one each, which shows at once which kind a filter
        // let through.
        source.folders["/f"] = {{"b.txt"},
                                {"a.doc"},
                                {".h.txt", FileAttr::Hidden},
                                {"s.txt", FileAttr::System},
                                {"r.txt", FileAttr::ReadOnly},
                                {"l.txt", FileAttr::Normal, true},
                                {"sub.txt", FileAttr::Directory}};
        engine.setFolder("/f");
    }

    // The file type falls back to ftNormal on each call rather than staying as last set. Success
    // is expected in here, so tests of a failing mask call the engine directly.
    QStringList refresh(const QString& mask, AttributeFilter fileType = ftNormal)
    {
        engine.setMask(mask);
        engine.setFileType(fileType);
        EXPECT_TRUE(engine.refresh().ok());
        return texts(engine);
    }

    WatchedSource source;
    ListingEngine engine{source, [](QStringView text) { return quint32(text.size()); }};
};

// Masks and filters over the names kept from one reading give what readings give.
TEST_F(WatchedEngineTest, FiltersKeptNamesWithoutReading)
{
    const AttributeFilter all{ftNormal, ftHidden, ftSystem};
    struct Case
    {
        QString mask;
        AttributeFilter fileType;
        QStringList expected;
    };
    // The widest file type comes first, so the names kept from that one reading cover each later
    // case. The fourth mask checks case, the fifth lists nothing, and the last shows that an empty
    // listing did not lose the kept names.
    const std::vector<Case> cases{
        {"*.txt", all, {".h.txt", "b.txt", "l.txt", "r.txt", "s.txt"}},
        {"*.*", ftNormal, {"a.doc", "b.txt", "l.txt", "r.txt"}},
        {"*.txt", ftNormal, {"b.txt", "l.txt", "r.txt"}},
        {"A*", ftNormal, {"a.doc"}},
        {"*.xyz", all, {}},
        {"*.*", ftNormal, {"a.doc", "b.txt", "l.txt", "r.txt"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refresh(c.mask, c.fileType), c.expected) << c.mask.toStdString();
        // Reads the folder anew for each case with a source that is not counted, so source.reads
        // stays at 1.
        FakeSource plain;
        plain.folders = source.folders;
        ListingEngine reading(plain, {});
        reading.setFolder("/f");
        reading.setMask(c.mask);
        reading.setFileType(c.fileType);
        ASSERT_TRUE(reading.refresh().ok());
        EXPECT_EQ(texts(engine), texts(reading)) << c.mask.toStdString();
    }
    EXPECT_EQ(source.reads, 1);
    // The first refresh has nothing kept to ask about, so six cases make five questions.
    EXPECT_EQ(source.asked, int(cases.size()) - 1);
    EXPECT_EQ(OverlayOf(engine.listing().iconRef(2)), 1u); // l.txt kept its link bit
    EXPECT_EQ(IconIndexOf(engine.listing().iconRef(0)), 5u);
}

// Names a narrower filter dropped were not kept: a wider one reads.
TEST_F(WatchedEngineTest, WiderFilterReads)
{
    // The first reading kept no hidden names, so adding ftHidden makes the second one. Going back
    // to ftNormal needs no third, as the wider set holds all that it asks for.
    EXPECT_EQ(refresh("*.txt"), (QStringList{"b.txt", "l.txt", "r.txt"}));
    EXPECT_EQ(refresh("*.txt", {ftNormal, ftHidden}),
              (QStringList{".h.txt", "b.txt", "l.txt", "r.txt"}));
    EXPECT_EQ(source.reads, 2);
    EXPECT_EQ(refresh("*.txt"), (QStringList{"b.txt", "l.txt", "r.txt"}));
    EXPECT_EQ(source.reads, 2);
}

TEST_F(WatchedEngineTest, ReadsWhenTheSourceCannotVouch)
{
    refresh("*.*");
    // The mask narrows here, which kept names could have answered; it is the missing assurance
    // that forces the reading, and new.txt shows that it took place.
    source.unchanged = false;
    source.folders["/f"].push_back({"new.txt"});
    EXPECT_EQ(refresh("*.txt"), (QStringList{"b.txt", "l.txt", "new.txt", "r.txt"}));
    EXPECT_EQ(source.reads, 2);
}

// Read-only bits are read only when a filter needs them; names kept without them do not do.
TEST_F(WatchedEngineTest, ReadsAgainForAFilterThatNeedsReadOnlyBits)
{
    refresh("*.*");
    EXPECT_FALSE(source.lastNeedReadOnly);
    // With ftNormal not allowed, the read-only bit decides what passes, so names kept without it
    // cannot answer. The two masks after this reuse the second reading.
    EXPECT_EQ(refresh("*.*", ftReadOnly), QStringList{"r.txt"});
    EXPECT_TRUE(source.lastNeedReadOnly);
    EXPECT_EQ(refresh("R*", ftReadOnly), QStringList{"r.txt"});
    EXPECT_EQ(refresh("b*", ftReadOnly), QStringList{});
    EXPECT_EQ(source.reads, 2);
}

TEST_F(WatchedEngineTest, AnotherOrUnreadableFolderIsRead)
{
    refresh("*.*");
    source.folders["/g"] = {{"g.txt"}};
    engine.setFolder("/g");
    EXPECT_EQ(refresh("*.*"), QStringList{"g.txt"});
    engine.setFolder("/gone");
    EXPECT_EQ(refresh("*.*"), QStringList{});
    EXPECT_EQ(refresh("*.*"), QStringList{});
    // One reading each for /f and /g and two for /gone: a failed reading leaves nothing to reuse,
    // so the folder is tried again.
    EXPECT_EQ(source.reads, 4);
}

// The same mask and filter again on a folder that cannot have changed: the same listing, also
// after its texts were shortened in between.
TEST_F(WatchedEngineTest, SameFilterAgainListsTheSame)
{
    const QStringList listed = refresh("*.*");
    EXPECT_EQ(refresh("*.*"), listed);
    // Cuts the shown texts to one letter, so leaving the old rows standing for an unchanged filter
    // would show a instead of a.doc.
    engine.listing().shortenTexts([](QStringView) { return 1; });
    EXPECT_EQ(refresh("*.*"), listed);
    EXPECT_EQ(source.reads, 1);
}

TEST_F(WatchedEngineTest, BlankMaskElementFailsWithoutReadingAndRecovers)
{
    // The kept names survive the failure: *.doc is then answered from them, with reads still at 1.
    // The failed refresh is not counted, so refreshCount ends at 2.
    refresh("*.*");
    engine.setMask(QStringLiteral("*.doc;;*.txt"));
    EXPECT_EQ(engine.refresh().error(), QStringLiteral("Search string cannot be blank"));
    EXPECT_EQ(engine.listing().count(), 0);
    EXPECT_EQ(refresh("*.doc"), QStringList{"a.doc"});
    EXPECT_EQ(source.reads, 1);
    EXPECT_EQ(engine.refreshCount(), 2);
}

} // namespace

int main(int argc, char** argv)
{
    // The engine needs no more than a core application.
    QCoreApplication app(argc, argv);
    // Takes the test options out of argv, so it has to run before the tests start.
    testing::InitGoogleTest(&argc, argv);
    // Nonzero when a test failed, which makes it the exit status of the program.
    return RUN_ALL_TESTS();
}
