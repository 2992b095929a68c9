/*
 * Checks the text that CStyleWriter builds by taking it out with Take() and comparing it whole.
 * One test lays out rules and media blocks with the value types inside a declaration, one pins the
 * number in the below-block header, and one runs ReplaceAll beside QString::replace on repeatable
 * pseudo-random text.
 */
#include <gtest/gtest.h>

#include "css/StyleWriter.h"

namespace {

TEST(StyleWriter, LaysOutRulesAndMediaBlocks) {
    CStyleWriter w(0);  // forces the buffer to grow
    w.BeginMedia(u"max-width", -5);
    w.Rule({u"a,", u"b "}, {u"x: 1;", u"y: 2;"});
    w.Open(u"c");
    // Hex keeps red in the low byte, so 0x00BD7D3E comes out as #3E7DBD. Decl adds the indent and
    // the line end itself, while units and ";" come from the caller: Int{-7} needs the u"px "
    // after it.
    w.Decl(u"d: ", css::Int{-7}, u"px ", css::Px{10}, u" ", css::Hex{0x00BD7D3E}, u" ",
           css::HexOrTransparent{COLOR_TRANSPARENT}, u" ", css::Rgba{0x00E5E5E5, 20}, u" ",
           CString(QStringLiteral("Times New Roman")), u";");
    w.Close();
    w.EndMedia();
    EXPECT_EQ(w.Take(),
              "@media (max-width: -5px) \r\n{\r\na,\r\nb \r\n{\r\n   x: 1;\r\n   y: 2;\r\n}\r\n"
              "c\r\n{\r\n   d: -7px 13 #3E7DBD transparent rgba(229,229,229,0.20) "
              "Times New Roman;\r\n}\r\n}\r\n");
    EXPECT_TRUE(w.Take().isEmpty());
}

// The below-block ends 0.02px under the breakpoint, so that no width is both
// below it and at or above it; the text is exact at both ends of int.
TEST(StyleWriter, BelowBlockEndsJustUnderTheBreakpoint) {
    // Above zero the whole part drops by one (600 gives 599.98); at zero and below it stays and
    // the fraction grows away from zero (-768 gives -768.02). The largest int needs twelve
    // significant digits, more than a float holds.
    const struct {
        int breakpoint;
        const char* header;
    } cases[] = {
        {600, "@media (max-width: 599.98px) \r\n{\r\n"},
        {1, "@media (max-width: 0.98px) \r\n{\r\n"},
        {0, "@media (max-width: -0.02px) \r\n{\r\n"},
        {-768, "@media (max-width: -768.02px) \r\n{\r\n"},
        {2147483647, "@media (max-width: 2147483646.98px) \r\n{\r\n"},
        {-2147483647 - 1, "@media (max-width: -2147483648.02px) \r\n{\r\n"},
    };
    for (const auto& c : cases) {
        CStyleWriter w(8);
        w.BeginMediaBelow(c.breakpoint);
        EXPECT_EQ(w.Take(), c.header) << c.breakpoint;
    }
}

// The rename must find exactly what QString::replace finds, at every offset
// against the eight-character blocks of the fast path and in the tail.
TEST(StyleWriter, ReplaceAllMatchesQStringReplace) {
    const struct {
        const char16_t* before;
        const char16_t* after;
    } renames[] = {
        {u"nav-pills", u"navbar-nav"},    // grows
        {u"nav-stacked", u"navbar-nav"},  // shrinks
        {u"aa", u"b"},                    // overlapping candidates
        {u"aba", u"ababab"},
        {u"a", u"xyz"},
        {u"x", u""},
        {u"navbar-nav", u"navbar-nav"},
    };
    const QString pieces[] = {
        QStringLiteral("nav-pills"), QStringLiteral("nav-stacked"), QStringLiteral("aaa"),
        QStringLiteral("ababa"),     QStringLiteral("x"),           QStringLiteral("nav-pill"),
        QStringLiteral("n"),         QStringLiteral("navbar-nav"),  QStringLiteral(" -; "),
    };
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 400; ++round) {
        QString text;
        const int count = static_cast<int>(next() % 12);
        for (int k = 0; k < count; ++k) {
            text += pieces[next() % std::size(pieces)];
            // Runs of 0 to 8 dots shift the next piece to another offset within a block. No search
            // text holds a dot, so a run can't complete a match.
            text += QString(static_cast<int>(next() % 9), QChar(u'.'));
        }
        for (const auto& r : renames) {
            const QString before = QString::fromUtf16(r.before);
            const QString after = QString::fromUtf16(r.after);
            CStyleWriter w(static_cast<qsizetype>(next() % 64));
            w.Decl(text);
            w.ReplaceAll(before, after);
            // ReplaceAll works on the whole buffer, so the expected text gets Decl's indent and
            // line end before the replacement.
            QString expected = QStringLiteral("   ") + text + QStringLiteral("\r\n");
            expected.replace(before, after);
            ASSERT_EQ(w.Take(), expected) << text.toStdString() << " / " << before.toStdString();
        }
    }
}

}  // namespace
