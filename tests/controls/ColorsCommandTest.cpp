/*
 * Runs the colors command through RunPagewright and checks its exit code and the text it leaves in
 * the context's out and err. Each run gets a fresh CCommandContext, so output from one run cannot
 * satisfy a check on another.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "host/commands/Commands.h"

namespace {

TEST(ColorsCommand, PrintsOneLinePerPaletteEntry) {
    CCommandContext context;
    ASSERT_EQ(RunPagewright({QStringLiteral("colors")}, context), 0);
    EXPECT_TRUE(context.err.isEmpty());
    const QStringList lines = QString::fromUtf8(context.out).split(u'\n');
    // Each of the 140 rows ends in a newline, so the split gives 140 strings plus an empty one
    // after the last newline.
    ASSERT_EQ(lines.size(), 141);
    EXPECT_EQ(lines.last(), QString());
    const QRegularExpression row(QStringLiteral("^(\\d+)\t([A-Z][A-Za-z ]+)\t#[0-9A-F]{6}$"));
    for (int i = 0; i < 140; ++i) {
        const QRegularExpressionMatch match = row.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(match.captured(1).toInt(), i);
    }
    EXPECT_EQ(lines[0], QStringLiteral("0\tBlack\t#000000"));
    EXPECT_EQ(lines[1], QStringLiteral("1\tMidnight Blue\t#191970"));
    // Fuchsia and Magenta, like Aqua and Cyan, differ by one in two channels, so a mix-up within
    // either pair shows in the hex value.
    EXPECT_EQ(lines[40], QStringLiteral("40\tFuchsia\t#FE00FE"));
    EXPECT_EQ(lines[54], QStringLiteral("54\tMagenta\t#FF00FF"));
    EXPECT_EQ(lines[123], QStringLiteral("123\tAqua\t#00FEFE"));
    EXPECT_EQ(lines[137], QStringLiteral("137\tCyan\t#00FFFF"));
    EXPECT_EQ(lines[139], QStringLiteral("139\tSea Shell\t#FFF5EE"));
}

TEST(ColorsCommand, HasHelpAndTakesNoArguments) {
    CCommandContext help;
    ASSERT_EQ(RunPagewright({QStringLiteral("colors"), QStringLiteral("--help")}, help), 0);
    EXPECT_TRUE(help.out.startsWith("Usage: pagewright colors\n"));
    CCommandContext list;
    ASSERT_EQ(RunPagewright({QStringLiteral("--help")}, list), 0);
    EXPECT_TRUE(list.out.contains("\n  colors "));
    // A stray argument gives exit code 2 and no rows at all.
    CCommandContext extra;
    EXPECT_EQ(RunPagewright({QStringLiteral("colors"), QStringLiteral("red")}, extra), 2);
    EXPECT_TRUE(extra.out.isEmpty());
}

}  // namespace
