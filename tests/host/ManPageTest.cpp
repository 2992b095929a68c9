/*
 * Checks the man page writer at two levels. RoffWords turns one line of help text into roff with
 * bold options and italic placeholders; WriteManPage builds the whole page from the program's help
 * text and a list of commands. The first two tests compare exact output for small inputs, and the
 * last runs over the program's own command table, so a command or option added there is checked
 * without a change here.
 */
#include <gtest/gtest.h>

#include "host/commands/Commands.h"
#include "host/commands/ManPage.h"

namespace {

TEST(ManPage, OptionsBoldPlaceholdersItalicTextAsItIs) {
    // With boldFirst the first word is bold even without a dash, as html is. Hyphens are escaped
    // in words that start with a dash, so real-url= keeps its plain one, and a lone capital such
    // as the A before JSON is ordinary text.
    const struct {
        const char* text;
        bool boldFirst;
        const char* roff;
    } cases[] = {
        {"--id ID", true, "\\fB\\-\\-id\\fR \\fIID\\fR"},
        {"[--set-url N=TEXT]...", false, "[\\fB\\-\\-set\\-url\\fR \\fIN=TEXT\\fR]..."},
        {"-o FILE.png [--save]", false, "\\fB\\-o\\fR \\fIFILE.png\\fR [\\fB\\-\\-save\\fR]"},
        {"--name=VALUE", false, "\\fB\\-\\-name=\\fR\\fIVALUE\\fR"},
        {"real-url=ADDRESS", true, "\\fBreal-url=\\fR\\fIADDRESS\\fR"},
        {"html", true, "\\fBhtml\\fR"},
        {"the max-width query, A or JSON", false, "the max-width query, A or \\fIJSON\\fR"},
        {"C:\\Docs", false, "C:\\eDocs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RoffWords(c.text, c.boldFirst), QByteArray(c.roff));
    }
}

TEST(ManPage, NoTextLineStartsWithAControlCharacter) {
    const QList<CCommand> commands{
        {"dots",
         "a summary",
         "Usage: pagewright dots\n\n.hidden and\n'quoted text\n",
         {},
         0,
         0,
         nullptr},
    };
    const QByteArray page = WriteManPage("Usage: pagewright COMMAND\n", commands, "1");
    // In roff a line that starts with a full stop or an apostrophe is a request and would not be
    // printed. The zero-width escape in front makes it text again.
    EXPECT_TRUE(page.contains("\n\\&.hidden and\n"));
    EXPECT_TRUE(page.contains("\n\\&'quoted text\n"));
    EXPECT_FALSE(page.contains("\n.hidden"));
}

// Every command of the program and every option it takes appear in the page.
TEST(ManPage, CoversEveryCommandAndOption) {
    const QByteArray page = WriteManPage(ProgramHelp(), AllCommands(), "1");
    EXPECT_TRUE(page.startsWith(".TH PAGEWRIGHT 1 "));
    for (const CCommand& command : AllCommands()) {
        SCOPED_TRACE(command.name);
        EXPECT_TRUE(page.contains(".SS \"" + QByteArray(command.name) + " \\(em "));
        for (const COptionSpec& option : command.options) {
            // Option names are looked up in their escaped form, with each hyphen preceded by a
            // backslash, since that is how the page holds them.
            QByteArray name = option.name.toUtf8();
            name.replace('-', "\\-");
            EXPECT_TRUE(page.contains("\\fB" + name + "\\fR")) << option.name.toStdString();
        }
    }
    EXPECT_TRUE(page.contains("\\fB\\-\\-module\\fR"));
}

}  // namespace
