#include "listing/entry_order.h"
#include "listing/key_sort.h"
#include "support/counting_resource.h"

#include <QCollator>
#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace {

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
    EXPECT_EQ(sorted({"a.txt", "A.txt"}), sorted({"A.txt", "a.txt"}));
}

TEST(EntryOrder, FollowsTheLocaleCollation)
{
    // Accented letters sort with their base letter, not after "z" as code points would.
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(sorted({"zebra", "Äpfel", "apfel2"}, german),
              (QStringList{"Äpfel", "apfel2", "zebra"}));
}

TEST(EntryOrder, LongNamesSortByTheirWholeKey)
{
    // Keys of names this long outgrow any usual buffer; only their last letters differ.
    const QString stem = QStringLiteral("\u00C4bc-\u6708 ").repeated(60);
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(sorted({stem + "c", stem.toUpper() + "B", stem + "a"}, german),
              (QStringList{stem + "a", stem.toUpper() + "B", stem + "c"}));
}

// Many names sharing long prefixes of every length around the steps of the sort, in both cases,
// beyond ASCII and beyond the BMP.
QStringList manyNames()
{
    const QStringList prefixes{"",
                               "a",
                               "abcdefg",
                               "abcdefgh",
                               "ABCDEFGH",
                               "abcdefghi",
                               "abcdefgh_",
                               "report-2024-000",
                               "Report-2024-0001",
                               "\u00E9t\u00E9 ",
                               "\u00C9T\u00C9 ",
                               "\U0001F600x",
                               "abcdefghijklmnop",
                               "ABCDEFGHIJKLMNOPQ"};
    const QStringList pieces{"a",          "A", "b", "_",      ".",      "0",
                             "9",          "z", "Z", "\u00E9", "\u00C9", "\u00DF",
                             "\U0001F600", "~", "-", " ",      "\u00C4", "\u00E4"};
    QRandomGenerator random(12345);
    QStringList texts;
    for (int i = 0; i < 20000; ++i) {
        QString text = prefixes[random.bounded(int(prefixes.size()))];
        for (int n = random.bounded(12); n > 0; --n)
            text += pieces[random.bounded(int(pieces.size()))];
        texts << text;
    }
    texts.removeDuplicates();
    return texts;
}

class LargeSort : public testing::TestWithParam<QLocale::Language>
{
};

// The one-pass sort over keys must agree with comparing pairs, and, beyond the C locale, with
// Qt's own case-insensitive collation.
TEST_P(LargeSort, AgreesWithPairwiseOrder)
{
    const QLocale locale(GetParam());
    const QStringList texts = manyNames();
    const EntryOrder order(locale);
    QStringList expected = texts;
    std::sort(expected.begin(), expected.end(),
              [&](const QString& a, const QString& b) { return order.lessThan(a, b); });
    EXPECT_TRUE(sorted(texts, locale) == expected);
    if (GetParam() == QLocale::C)
        return;
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList byQt = texts;
    std::sort(byQt.begin(), byQt.end(), [&](const QString& a, const QString& b) {
        const int c = collator.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    EXPECT_TRUE(byQt == expected);
}

INSTANTIATE_TEST_SUITE_P(EntryOrder, LargeSort,
                         testing::Values(QLocale::C, QLocale::German, QLocale::English,
                                         QLocale::Swedish));

// A large sort is split by the keys' first units: names that all share them, or nearly all,
// must still come out in order.
TEST_P(LargeSort, NamesSharingTheirStartSortAsPairs)
{
    const QLocale locale(GetParam());
    QRandomGenerator random(7);
    QStringList texts;
    for (int i = 0; i < 30000; ++i) {
        const bool shared = random.bounded(10) != 0;
        texts << (shared ? QStringLiteral("Budget-Report-") : QStringLiteral("b")) +
                     QString::number(random.bounded(1000000)) +
                     (random.bounded(2) ? QStringLiteral(".TXT") : QStringLiteral(".txt"));
    }
    texts.removeDuplicates();
    const EntryOrder order(locale);
    QStringList expected = texts;
    std::sort(expected.begin(), expected.end(),
              [&](const QString& a, const QString& b) { return order.lessThan(a, b); });
    EXPECT_TRUE(sorted(texts, locale) == expected);
}

// The two halves of a large sort load their first units apart: when only one half holds a
// unit beyond a byte, both must still compare alike.
TEST_P(LargeSort, OneHalfWithWideUnitsSortsAsPairs)
{
    const QLocale locale(GetParam());
    for (const bool wideFirst : {true, false}) {
        QStringList texts;
        for (int i = 0; i < 12000; ++i)
            texts << QStringLiteral("name-%1.txt").arg((i * 7919) % 12000);
        // A name beyond a byte, sorting among the others, in one half only.
        texts[wideFirst ? 10 : 11990] = QStringLiteral("name-5\u4E00.txt");
        const EntryOrder order(locale);
        QStringList expected = texts;
        std::sort(expected.begin(), expected.end(),
                  [&](const QString& a, const QString& b) { return order.lessThan(a, b); });
        EXPECT_TRUE(sorted(texts, locale) == expected) << (wideFirst ? "first" : "second");
    }
}

// Texts beyond ASCII are folded one code point at a time: every code point that folding
// changes, alone and among others, and texts folding leaves as they are, sort as pairs compare
// (which fold whole strings), in two halves at once.
TEST(EntryOrder, EveryCaseFoldingSortsAsPairsCompare)
{
    QStringList texts;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        const char32_t folded = QChar::toCaseFolded(c);
        if (folded == c)
            continue;
        const QString one = QString::fromUcs4(&c, 1);
        const QString other = QString::fromUcs4(&folded, 1);
        texts << one << other << QStringLiteral("x") + one + QChar(0xE9) << QChar(0xC9) + one
              << one + QChar(0x6708) << QStringLiteral("A") + other + one;
    }
    for (int i = 0; i < 2000; ++i)
        texts << QStringLiteral("\u6708\u5831 %1").arg(i) << QStringLiteral("\xFCber-%1").arg(i);
    texts << QChar(0xD800) + QStringLiteral("a") << QStringLiteral("a") + QChar(0xDC00);
    texts.removeDuplicates();
    ASSERT_GT(texts.size(), 10000);
    const EntryOrder order(QLocale::c());
    QStringList expected = texts;
    std::sort(expected.begin(), expected.end(),
              [&](const QString& a, const QString& b) { return order.lessThan(a, b); });
    EXPECT_TRUE(sorted(texts, QLocale::c()) == expected);
}

class KeyMemory : public testing::TestWithParam<QLocale::Language>
{
};

// The keys of a large sort come from the memory the caller gives, from both threads of a
// collated sort, and all of it goes back; the order is the same as with the default memory.
TEST_P(KeyMemory, KeysComeFromTheGivenMemory)
{
    const QStringList texts = manyNames();
    const EntryOrder order{QLocale(GetParam())};
    const auto textOf = [&](quint32 id) { return QStringView(texts[qsizetype(id)]); };
    std::vector<quint32> ids(size_t(texts.size()));
    std::iota(ids.begin(), ids.end(), quint32(0));
    std::vector<quint32> plain = ids;
    order.sortIds(plain, textOf);

    CountingResource memory;
    order.sortIds(ids, textOf, &memory);
    EXPECT_EQ(ids, plain);
    EXPECT_GE(memory.largest(), ids.size() * sizeof(SortKey));
    EXPECT_EQ(memory.blocksOut(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EntryOrder, KeyMemory, testing::Values(QLocale::C, QLocale::English));

TEST(EntryOrder, KeepsIconReferencesWithTheirTexts)
{
    std::vector<ListingEntry> entries{{"b", 7}, {"a", 3}};
    EntryOrder().sort(entries);
    EXPECT_EQ(entries[0].text, "a");
    EXPECT_EQ(entries[0].iconRef, 3u);
    EXPECT_EQ(entries[1].iconRef, 7u);
}

} // namespace
