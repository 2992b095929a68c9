/*
 * Runs word lists through ParseArguments with one shared option table and reads the result back by
 * option name: single values, repeated values, flags and positionals. The helpers that turn one
 * value's text into a number, a list or an indexed assignment are called directly, without the
 * parser. Wrong input is expected as a thrown CHostError in both.
 */
#include <gtest/gtest.h>

#include <climits>

#include "host/HostError.h"
#include "host/commands/CommandLine.h"

namespace {

// The first flag says whether the option takes a value, the second whether it may repeat. The
// short entries rely on the defaults, a value given once.
const QList<COptionSpec> kOptions{
    {QStringLiteral("-o")},
    {QStringLiteral("--width")},
    {QStringLiteral("--set-url"), true, true},
    {QStringLiteral("--save"), false},
};

struct ParseCase {
    QStringList args;
    QStringList positional;
    QString output;  // -o
    QStringList urls;
    bool save;
};

TEST(HostCommandLine, ParsesOptionsAndPositionalsInAnyOrder) {
    // Only the first = ends an option's name, so --set-url=2=y=z yields 2=y=z.
    const ParseCase cases[] = {
        {{"a.pwx", "-o", "out"}, {"a.pwx"}, "out", {}, false},
        {{"-o", "out", "a.pwx"}, {"a.pwx"}, "out", {}, false},
        {{"--set-url", "1=x", "p", "--set-url=2=y=z"}, {"p"}, "", {"1=x", "2=y=z"}, false},
        {{"--save", "p", "q"}, {"p", "q"}, "", {}, true},
        {{"--", "--save", "-o"}, {"--save", "-o"}, "", {}, false},
        {{"-"}, {"-"}, "", {}, false},  // a lone dash is an argument
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CParsedArgs parsed = ParseArguments(c.args, kOptions);
        EXPECT_FALSE(parsed.help);
        EXPECT_EQ(parsed.positional, c.positional);
        // QString treats null and empty as equal, so an absent -o matches "" either way.
        EXPECT_EQ(parsed.Value("-o"), c.output);
        EXPECT_EQ(parsed.Values("--set-url"), c.urls);
        EXPECT_EQ(parsed.Has("--save"), c.save);
    }
}

TEST(HostCommandLine, HelpStopsParsing) {
    // --bogus alone is a usage error, so the lack of a throw proves that nothing after --help is
    // read.
    EXPECT_TRUE(ParseArguments({"p", "--help", "--bogus"}, kOptions).help);
    EXPECT_TRUE(ParseArguments({"-h"}, kOptions).help);
}

TEST(HostCommandLine, WrongCommandLinesAreUsageErrorsNamingTheWord) {
    const std::pair<QStringList, const char*> cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--width=3", "--width", "4"}, "option --width given more than once"},
        {{"-o"}, "option -o needs a value"},
        {{"--save=yes"}, "option --save takes no value"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        try {
            ParseArguments(args, kOptions);
            ADD_FAILURE() << "no error";
        } catch (const CHostError& e) {
            EXPECT_EQ(e.ExitCode(), CHostError::kUsage);
            EXPECT_EQ(e.Message(), QString::fromLatin1(message));
        }
    }
}

TEST(HostCommandLine, TypedValues) {
    // A leading space is accepted, and both bounds belong to the range.
    EXPECT_EQ(ParseIntValue("--width", " 480", 1, 1000), 480);
    EXPECT_EQ(ParseIntValue("n", "-2147483648", INT_MIN, INT_MAX), INT_MIN);
    for (const char* bad : {"", "12px", "0", "1001", "0x10", "99999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseIntValue("--width", bad, 1, 1000), CHostError);
    }
    EXPECT_EQ(ParseIntList("b", "768,480", 1, 9999), (QList<int>{768, 480}));
    EXPECT_TRUE(ParseIntList("b", "", 1, 9999).isEmpty());
    // A trailing comma leaves an empty last item, which is an error, while wholly empty text is an
    // empty list.
    EXPECT_THROW(ParseIntList("b", "768,", 1, 9999), CHostError);
    EXPECT_EQ(SplitList("pdf|files,jpg|images"), (QStringList{"pdf|files", "jpg|images"}));

    const CUrlAssignment url = ParseUrlAssignment("--set-url", "21=a=b");
    EXPECT_EQ(url.index, 21);
    EXPECT_EQ(url.text, "a=b");
    EXPECT_EQ(ParseUrlAssignment("--set-url", "3=").text, "");
    for (const char* bad : {"=x", "x=1", "3"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseUrlAssignment("--set-url", bad), CHostError);
    }
}

}  // namespace
