/*
 * Turns plain help texts into one roff manual page by reading their layout: blank lines,
 * indentation and the words that open a block. WriteManPage cuts each text into blocks; Synopsis
 * formats usage lines, List the indented items and Paragraph the running text, and the results are
 * joined under fixed section headings. All three bring their words to RoffWord, which picks the
 * font and escapes the text. Only the compiled patterns outlive a call, so the page depends on the
 * arguments alone, and a change in how the help is laid out changes the page.
 */
#include "host/commands/ManPage.h"

#include <QList>
#include <QRegularExpression>

#include "host/commands/Commands.h"

namespace {

// A backslash starts a roff escape, so one in the text becomes \e, which prints it. This must run
// on raw text, before fonts or \- are added, or their own backslashes would be printed too.
QByteArray Escape(QByteArray text) {
    text.replace('\\', "\\e");
    return text;
}

// Only the part before the dot is tested, so FILE.png passes; Page fails at its first lower-case
// letter and 3D at its first character.
bool IsPlaceholder(const QByteArray& word) {
    // PROJECT, FILE.png, N=TEXT: starts with an upper-case letter and has no
    // lower-case letter before any dot.
    if (word.isEmpty() || word[0] < 'A' || word[0] > 'Z') {
        return false;
    }
    const qsizetype dot = word.indexOf('.');
    const QByteArray stem = dot < 0 ? word : word.left(dot);
    for (const char c : stem) {
        if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9') && c != '_' && c != '=') {
            return false;
        }
    }
    return true;
}

// roff may set a bare - as a hyphen, while \- gives the minus sign that can be copied and typed as
// an option.
QByteArray Minus(QByteArray text) {
    return text.replace('-', "\\-");
}

// A word with its surrounding brackets and punctuation kept plain.
QByteArray RoffWord(const QByteArray& word, bool bold) {
    // The lazy middle group leaves closing punctuation to the last one: [PROJECT] splits into "[",
    // "PROJECT" and "]", so only PROJECT gets a font.
    static const QRegularExpression parts(
        QStringLiteral(R"re(^([\[\("]*)(.*?)([\]\)",;:.]*|\.\.\.)$)re"));
    const auto match = parts.match(QString::fromUtf8(word));
    const QByteArray before = match.captured(1).toUtf8();
    QByteArray core = match.captured(2).toUtf8();
    QByteArray after = match.captured(3).toUtf8();
    // An empty word, or one of punctuation alone, has no core and goes out without a font.
    if (core.isEmpty()) {
        return Escape(word);
    }
    QByteArray out = Escape(before);
    if (core.startsWith('-') && core.size() > 1 && core[1] != ' ') {
        // --name=VALUE: the name bold, the value as a placeholder.
        const qsizetype equals = core.indexOf('=');
        // The = stays with the name: --width=W becomes \fB\-\-width=\fR\fIW\fR.
        const QByteArray name = equals < 0 ? core : core.left(equals + 1);
        // Escape comes before Minus; the other way round, the backslash of each \- would itself be
        // escaped and show on the page.
        out += "\\fB" + Minus(Escape(name)) + "\\fR";
        if (equals >= 0) {
            const QByteArray value = core.mid(equals + 1);
            out += IsPlaceholder(value) ? "\\fI" + Escape(value) + "\\fR" : Escape(value);
        }
    } else if (bold) {
        const qsizetype equals = core.indexOf('=');
        if (equals > 0 && IsPlaceholder(core.mid(equals + 1))) {
            out += "\\fB" + Escape(core.left(equals + 1)) + "\\fR\\fI" +
                   Escape(core.mid(equals + 1)) + "\\fR";
        } else {
            out += "\\fB" + Escape(core) + "\\fR";
        }
    } else if (IsPlaceholder(core) && core.size() > 1) {
        // A single capital stays plain here, as it may just be the article "A". After an = a lone
        // letter does turn italic, because the value tests above have no length limit.
        out += "\\fI" + Escape(core) + "\\fR";
    } else {
        out += Escape(core);
    }
    return out + Escape(after);
}

// A text line as roff input: no line may start with a control character.
QByteArray RoffLine(const QByteArray& text) {
    // roff would take such a line as a request and not print it. \& has no width, so it moves the
    // character off the line start without changing the look.
    if (text.startsWith('.') || text.startsWith('\'')) {
        return "\\&" + text;
    }
    return text;
}

// One .TP entry: the term becomes the tag, and an empty text means that no description line is
// written.
struct CListItem {
    QByteArray term;
    QByteArray text;
};

// Splits help text into blocks at blank lines.
QList<QList<QByteArray>> Blocks(const QByteArray& help) {
    // Starting with one empty block keeps last() valid. A new block is opened only after a filled
    // one, so runs of blank lines add nothing, and the spare block at the end is removed. Every
    // block returned thus has a line, which callers of first() rely on; empty help gives no
    // blocks.
    QList<QList<QByteArray>> blocks(1);
    for (const QByteArray& line : help.split('\n')) {
        if (line.trimmed().isEmpty()) {
            if (!blocks.last().isEmpty()) {
                blocks.append(QList<QByteArray>());
            }
        } else {
            blocks.last().append(line);
        }
    }
    if (blocks.last().isEmpty()) {
        blocks.removeLast();
    }
    return blocks;
}

// A plain paragraph's lines joined, every word formatted.
QByteArray Paragraph(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& line : lines) {
        // Trimmed because roff breaks the paragraph at a line that begins with a space.
        out += RoffLine(RoffWords(line.trimmed(), false)) + '\n';
    }
    return out;
}

// "  term  description" items; deeper-indented lines continue the item.
QByteArray List(const QList<QByteArray>& lines) {
    QList<CListItem> items;
    // Exactly two spaces, then a term that runs to the next gap of two or more: "  --save  store
    // it" gives "--save" and "store it". A deeper line fails, as its third character is a space.
    static const QRegularExpression item(QStringLiteral(R"(^  (\S.*?)(?:\s{2,}(.*))?$)"));
    for (const QByteArray& line : lines) {
        const auto match = item.match(QString::fromUtf8(line));
        if (match.hasMatch()) {
            items.append(CListItem{match.captured(1).toUtf8(), match.captured(2).toUtf8()});
        } else if (!items.isEmpty()) {
            // Joined with one space in place of the indentation. A line that comes before the
            // first item has nothing to continue and is dropped.
            items.last().text += ' ' + line.trimmed();
        }
    }
    QByteArray out;
    for (const CListItem& entry : items) {
        out += ".TP\n" + RoffLine(RoffWords(entry.term, true)) + '\n';
        if (!entry.text.isEmpty()) {
            out += RoffLine(RoffWords(entry.text, false)) + '\n';
        }
    }
    return out;
}

// The body of one help text after its usage block: paragraphs, each maybe
// followed by an indented list.
QByteArray Body(const QList<QList<QByteArray>>& blocks, qsizetype first) {
    QByteArray out;
    for (qsizetype b = first; b < blocks.size(); ++b) {
        const QList<QByteArray>& block = blocks[b];
        // Counts the lines before the first indented one. From there on everything goes to List,
        // even a later line without indentation, which then continues the last item.
        qsizetype split = 0;
        while (split < block.size() && !block[split].startsWith(' ')) {
            ++split;
        }
        if (split > 0) {
            out += ".PP\n" + Paragraph(block.mid(0, split));
        }
        if (split < block.size()) {
            out += List(block.mid(split));
        }
    }
    return out;
}

// "Usage: pagewright cmd ..." and its continuation lines as the help lays
// them out, without the "Usage: " before them.
QByteArray Synopsis(const QList<QByteArray>& usage) {
    QByteArray out = ".nf\n";
    // Zero marks the first line. "Usage: " sets it to 7, the width cut from each later line as
    // well, or less where a line has fewer spaces. A continuation indented by 26 keeps 19 and
    // still lines up under the first argument.
    qsizetype indent = 0;
    for (const QByteArray& line : usage) {
        QByteArray text = line;
        if (indent == 0) {
            indent = line.indexOf(':') + 2;
            text = line.mid(indent);
        } else {
            text = line.mid(std::min(indent, line.size() - line.trimmed().size()));
        }
        // The program and the command name are typed as they stand.
        const qsizetype lead = text.size() - text.trimmed().size();
        // Splitting at single spaces turns a wider gap into empty words, and joining them again
        // restores the gap.
        QList<QByteArray> words = text.trimmed().split(' ');
        QByteArray formatted(lead, ' ');
        for (qsizetype i = 0; i < words.size(); ++i) {
            // In "pagewright COMMAND --help" only the first word is bold: COMMAND is a placeholder
            // and turns italic.
            const bool literal =
                (text.startsWith("pagewright") && i < 2 && !words[i].startsWith('-') &&
                 !words[i].startsWith('[') && !IsPlaceholder(words[i]));
            formatted += (i == 0 ? "" : " ") + RoffWord(words[i], literal);
        }
        out += RoffLine(formatted) + '\n';
    }
    return out + ".fi\n";
}

}  // namespace

QByteArray RoffWords(const QByteArray& text, bool boldFirstWord) {
    QByteArray out;
    qsizetype i = 0;
    bool first = true;
    while (i < text.size()) {
        qsizetype end = i;
        while (end < text.size() && text[end] != ' ') {
            ++end;
        }
        // The bold is spent on the first piece even if that is empty, so text meant to open in
        // bold must not start with a space. Gaps are copied space by space below.
        out += RoffWord(text.mid(i, end - i), first && boldFirstWord);
        first = false;
        while (end < text.size() && text[end] == ' ') {
            out += ' ';
            ++end;
        }
        i = end;
    }
    return out;
}

QByteArray WriteManPage(const QByteArray& programHelp, const QList<CCommand>& commands,
                        const QByteArray& version) {
    const QList<QList<QByteArray>> program = Blocks(programHelp);
    QByteArray out;
    out += ".TH PAGEWRIGHT 1 \"\" \"Arbelon " + Escape(version) + "\" \"User Commands\"\n";
    // Left-adjusted and unhyphenated: the text is full of names to type.
    out += ".nh\n.ad l\n";
    // The name, \- and a short description on one line is the form that manual page indexers read.
    out += ".SH NAME\npagewright \\- drive the Arbelon navigation bar module\n";
    out += ".SH SYNOPSIS\n" + Synopsis(program.value(0));
    out += Synopsis({"Usage: pagewright COMMAND --help"});
    out += ".SH DESCRIPTION\n";
    // The program's help: usage, description, command list, options, exit
    // status. The command list becomes the COMMANDS section below.
    QByteArray exitStatus;
    // Both are held back until the loop ends, so their sections keep their place whatever the
    // order of the blocks in the help.
    QByteArray options;
    for (qsizetype b = 1; b < program.size(); ++b) {
        const QList<QByteArray>& block = program[b];
        if (block.first().startsWith("Commands:")) {
            continue;
        }
        if (block.first().startsWith("Options for every command:")) {
            options = List(block.mid(1));
        } else if (block.first().startsWith("Exit status:")) {
            QList<QByteArray> lines = block;
            // sizeof counts the closing null, so 13 characters go: the 12 of the label and the
            // space after it.
            lines.first() = lines.first().mid(qsizetype(sizeof "Exit status:")).trimmed();
            lines.first()[0] = char(std::toupper(lines.first()[0]));
            exitStatus = Paragraph(lines);
        } else {
            out += ".PP\n" + Paragraph(block);
        }
    }
    out += ".SH OPTIONS\n" + options;
    out += ".SH COMMANDS\n";
    for (const CCommand& command : commands) {
        const QList<QList<QByteArray>> blocks = Blocks(command.help);
        qsizetype usageEnd = 0;
        out += ".SS \"" + Escape(command.name) + " \\(em " + Escape(command.summary) + "\"\n";
        // Without a usage block usageEnd stays 0, and Body then starts at the first block, so no
        // text is lost.
        if (!blocks.isEmpty() && blocks[0].first().startsWith("Usage:")) {
            out += Synopsis(blocks[0]);
            usageEnd = 1;
        }
        out += Body(blocks, usageEnd);
    }
    // These texts do not pass through Escape or RoffWord, so fonts, minus signs and line starts
    // are written out by hand.
    out +=
        ".SH ENVIRONMENT\n"
        ".TP\n.B PAGEWRIGHT_NODE_MODULES\n"
        "The folder holding \\fIjquery/\\fR and \\fIfont\\-awesome/\\fR as npm lays them out,\n"
        "used by \\fBpublish\\fR when \\fB\\-\\-node\\-modules\\fR is not given.\n"
        ".TP\n.B PAGEWRIGHT_QT_MESSAGES\n"
        "When set, Qt's own diagnostics are shown on standard error.\n"
        ".TP\n.B QT_QPA_PLATFORM\n"
        "The Qt platform of \\fBedit\\fR. The other commands show nothing on a screen\n"
        "and always use \\fIoffscreen\\fR, so no display is needed.\n";
    out +=
        ".SH FILES\n"
        "Every path is relative to the folder that holds the program, so an installed\n"
        "tree works wherever it is put.\n"
        ".TP\n.I ../lib/pagewright/modules/Arbelon.upgx\n"
        "The module, unless one lies beside the program.\n"
        ".TP\n.I ../lib/pagewright/modules/Arbelon.pdf\n"
        "The user guide, beside the module; the editor's Help button opens it.\n"
        ".TP\n.I ../share/pagewright/\n"
        "jQuery 1.12.4 and Font Awesome 4.6.3, which \\fBpublish\\fR copies into a site.\n"
        ".TP\n.I ~/.config/Pagewright/Pagewright.conf\n"
        "The module's small settings, such as the history of typed web addresses.\n";
    if (!exitStatus.isEmpty()) {
        out += ".SH EXIT STATUS\n" + exitStatus;
    }
    out +=
        ".SH SEE ALSO\n\\fBpagewright \\fIcommand\\fB \\-\\-help\\fR, and the user guide "
        "\\fIArbelon.pdf\\fR.\n";
    return out;
}
