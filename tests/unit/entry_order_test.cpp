/*
 * Sorts short lists with EntryOrder and checks the order of the texts and that each entry's icon
 * reference moves along with its text.
 */
#include "listing/entry_order.h"

#include <gtest/gtest.h>

namespace {

// Each text gets its incoming position as its reference; only the texts are returned.
QStringList sorted(const QStringList& texts, const QLocale& locale = QLocale())
{
    std::vector<ListingEntry> entries;
    quint32 ref = 0;
    for (const QString& t : texts)
        entries.push_back({t, ref++});
    EntryOrder(locale).sort(entries);
    QStringList result;
    for (const ListingEntry& e : entries)
        result << e.text;
    return result;
}

TEST(EntryOrder, IgnoresCase)
{
    EXPECT_EQ(sorted({"b.txt", "A.txt", "c.txt"}), (QStringList{"A.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(sorted({"Zeta", "alpha", "Beta"}), (QStringList{"alpha", "Beta", "Zeta"}));
}

TEST(EntryOrder, EqualUnderCaseIsStillDeterministic)
{
    // Both incoming orders must end the same, so a sort that left such texts as they came would
    // fail.
    EXPECT_EQ(sorted({"a.txt", "A.txt"}), sorted({"A.txt", "a.txt"}));
}

TEST(EntryOrder, FollowsTheLocaleCollation)
{
    // Accented letters sort with their base letter, not after "z" as code points would.
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(sorted({"zebra", "Äpfel", "apfel2"}, german),
              (QStringList{"Äpfel", "apfel2", "zebra"}));
}

TEST(EntryOrder, KeepsIconReferencesWithTheirTexts)
{
    // References unlike the positions, so renumbered entries would show.
    std::vector<ListingEntry> entries{{"b", 7}, {"a", 3}};
    EntryOrder().sort(entries);
    EXPECT_EQ(entries[0].text, "a");
    EXPECT_EQ(entries[0].iconRef, 3u);
    EXPECT_EQ(entries[1].iconRef, 7u);
}

} // namespace
