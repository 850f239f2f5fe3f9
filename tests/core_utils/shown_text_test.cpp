// The cut of a stored text to what a view can show.
#include "core/utils/shown_text.h"

#include <gtest/gtest.h>

namespace {

// One row of the parameterized table. PrintTo prints only the row's name, so a failure is labelled
// by the case rather than by its QStrings.
struct CutCase {
    const char* name;
    QString text;
    qsizetype limit;
    QString expected;

    friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }
};

// A single-character ellipsis is added to every cut and is not counted in the limit: "Sugars" at
// limit 5 gives "Sugar" plus the ellipsis, six characters in all.
const QString ellipsis(QChar(0x2026));
// "😀" is one character in two UTF-16 units; "é" below is "e" and a combining accent.
const QString face = QString::fromUtf8("😀");
// A combining acute accent, which forms one shown character with the letter before it.
const QString accent(QChar(0x0301));

class ShownText : public ::testing::TestWithParam<CutCase> {};

TEST_P(ShownText, CutsOnlyPastTheLimitAndAtACharactersBoundary)
{
    EXPECT_EQ(shownText(GetParam().text, GetParam().limit), GetParam().expected);
}

// Limits count UTF-16 units. "ab" plus the face is 4 units and fits a limit of 4 whole. In "abc"
// plus the face, a cut at 4 would split the pair, so it backs off to "abc". A cut after "e" would
// part it from its accent, so the "e" goes too. The face followed by U+FE0F would lose its mark,
// so the face is dropped as well.
INSTANTIATE_TEST_SUITE_P(Edges, ShownText, ::testing::Values(
    CutCase{"empty", QString(), 5, QString()},
    CutCase{"short", QStringLiteral("Tea"), 5, QStringLiteral("Tea")},
    CutCase{"exactly the limit", QStringLiteral("Sugar"), 5, QStringLiteral("Sugar")},
    CutCase{"one past", QStringLiteral("Sugars"), 5, QStringLiteral("Sugar") + ellipsis},
    CutCase{"pair within", QStringLiteral("ab") + face, 4, QStringLiteral("ab") + face},
    CutCase{"pair across the cut", QStringLiteral("abc") + face + QStringLiteral("d"), 4, QStringLiteral("abc") + ellipsis},
    CutCase{"pair just before the cut", QStringLiteral("ab") + face + QStringLiteral("cd"), 4, QStringLiteral("ab") + face + ellipsis},
    CutCase{"accent after the cut", QStringLiteral("abce") + accent + QStringLiteral("f"), 4, QStringLiteral("abc") + ellipsis},
    CutCase{"pair with a variation mark after the cut", QStringLiteral("ab") + face + QChar(0xFE0F) + QStringLiteral("c"), 4,
            QStringLiteral("ab") + ellipsis}));

TEST(ShownTextLimits, OneLineAndWrappedViewsGetTheirOwnLengths)
{
    // A text far past both limits: shownLine and shownBlock each keep their own length of it and
    // add the ellipsis.
    const QString stored(5'000'000, QLatin1Char('x'));
    EXPECT_EQ(shownLine(stored), QString(shownLineLength, QLatin1Char('x')) + ellipsis);
    EXPECT_EQ(shownBlock(stored), QString(shownBlockLength, QLatin1Char('x')) + ellipsis);
    // Under both limits, the text comes back whole from either function, newline and commas
    // included.
    const QString address = QStringLiteral("12, Main Road,\nNear the Clock Tower, Pune 411001");
    EXPECT_EQ(shownLine(address), address);
    EXPECT_EQ(shownBlock(address), address);
}

// What an editor handed a cut text saves: the stored text whole while the field still holds the
// cut, else what the field holds.
TEST(StoredUnlessEdited, KeepsTheWholeStoredTextOnlyWhileTheCutIsUnchanged)
{
    // The text is built to twice shownBlockLength, so shownBlock must cut it, and the ASSERT_NE
    // confirms this before any case relies on it.
    const QString address = QStringLiteral("12 MG Road ") + QString(2 * shownBlockLength, QLatin1Char('a'));
    const QString cut = shownBlock(address);
    ASSERT_NE(cut, address);
    struct Case {
        const char* name;
        QString stored;
        QString edited;
        QString saved;
    } const cases[] = {
        {"long, the cut left alone", address, cut, address},
        {"long, the cut typed after", address, cut + QStringLiteral("b"), cut + QStringLiteral("b")},
        {"long, the cut shortened", address, cut.chopped(2), cut.chopped(2)},
        {"long, cleared", address, QString(), QString()},
        {"long, handed whole", address, address, address},
        {"short, left alone", QStringLiteral("12 MG Road"), QStringLiteral("12 MG Road"), QStringLiteral("12 MG Road")},
        {"short, edited", QStringLiteral("12 MG Road"), QStringLiteral("14 MG Road"), QStringLiteral("14 MG Road")},
        {"none stored", QString(), QStringLiteral("Pune"), QStringLiteral("Pune")},
    };
    for (const Case& c : cases) {
        // The table requires the stored text back only when the field holds exactly the cut, or
        // the whole stored text. Typing after the cut, shortening it or clearing it saves what the
        // field holds. When the stored text is short, the cut is the text itself.
        const QString saved = storedUnlessEdited(c.stored, c.edited);
        // Told by length: the texts run to pages.
        EXPECT_TRUE(saved == c.saved) << c.name << ": saved " << saved.size() << " characters, not " << c.saved.size();
    }
}

} // namespace
