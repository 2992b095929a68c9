// Commands that need no object: icons and site.

#include "core/IconTable.h"
#include "core/XmlDocument.h"
#include "host/HostError.h"
#include "host/ProjectFiles.h"
#include "host/SiteCheck.h"
#include "host/SiteTree.h"
#include "host/commands/Commands.h"

namespace {

// One index drives both lookups, so the name and the glyph on a line belong to the same row of the
// table.
void RunIcons(const CParsedArgs&, CCommandContext& context) {
    const int count = GetIconCount();
    for (int i = 0; i < count; ++i) {
        // toUcs4 joins surrogate pairs, so a glyph above U+FFFF, two units in a QString, counts as
        // one code point. Only the first code point is printed, and an empty glyph shows as
        // U+0000.
        const QList<uint> codePoints = GetIconGlyphAt(i).toUcs4();
        const uint codePoint = codePoints.isEmpty() ? 0 : codePoints.first();
        // Pads to four digits but does not cut: 0x41 becomes "0041", 0xF0C9 stays "F0C9" and
        // 0x1F600 keeps its five digits.
        context.out += QByteArray::number(i) + '\t' + GetIconName(i).toUtf8() + "\tU+" +
                       QByteArray::number(codePoint, 16).toUpper().rightJustified(4, '0') + '\n';
    }
}

// The tree as the module reads it, and on standard error what in the file
// would mislead it.
void RunSite(const CParsedArgs& args, CCommandContext& context) {
    const QString& path = args.positional[0];
    const QString text = DecodeSiteText(ReadInputFile(path));
    CXmlDocument document;
    // The tree is printed whatever the parser made of the text; faults are looked for separately,
    // so a faulty file still shows how it was read.
    document.Parse(text);
    context.out += FormatSiteTree(document).toUtf8();
    // Takes the same decoded text the parser got, not the tree, since the tree holds only the
    // parser's reading of it.
    const QList<CSiteFault> faults = CheckSiteText(text);
    context.err += FormatSiteFaults(path, faults);
    // The status is touched only when there is a fault; otherwise it keeps the value the caller
    // gave it.
    if (!faults.isEmpty()) {
        context.status = CHostError::kFailure;
    }
}

}  // namespace

QList<CCommand> InfoCommands() {
    return {
        {"icons",
         "the icon table",
         "Usage: pagewright icons\n"
         "\n"
         "Prints the icon table, one row per line: its index, the icon's name and\n"
         "its glyph's code point as U+XXXX, separated by tabs.\n",
         {},
         0,
         0,
         RunIcons},
        {"site",
         "print a parsed site structure",
         "Usage: pagewright site FILE\n"
         "\n"
         "Parses the site structure text in FILE (UTF-8, or UTF-16 with a byte\n"
         "order mark) as the module does and prints the tree, one element per\n"
         "line, indented two spaces per level: the element's name, then its\n"
         "attributes sorted by name as name=\"value\", control characters shown\n"
         "escaped (\\x1b, \\n). Beyond 100 levels the indent stays put and the\n"
         "line starts with \"[level N] \".\n"
         "\n"
         "Then checks the file and names each fault in one line on standard\n"
         "error, \"FILE:LINE:COLUMN: message\":\n"
         "  - text that is not well-formed XML (unclosed or mismatched elements,\n"
         "    attributes without quotes, content after the root element);\n"
         "  - markup the module reads otherwise: a value in single quotes or\n"
         "    holding \">\", a tab or line break right after an element's name,\n"
         "    \">\" inside a comment;\n"
         "  - a page without a url; a url with a scheme (\"http:\"), an absolute\n"
         "    path (\"/x.html\", \"C:\\x.html\"), one that climbs out of the site's\n"
         "    folder (\"../x.html\", \"a/../../x.html\") or names no file (\"a/\"),\n"
         "    or one with a control character; urls are read as browsers read\n"
         "    them, entities decoded and surrounding spaces dropped, so\n"
         "    \"&#106;avascript:\" has a scheme and \"r&amp;d.html\" is r&d.html;\n"
         "  - two pages whose urls name the same file, letter case aside (both\n"
         "    places are named).\n"
         "publish --site and lint --site refuse such a file with the same lines.\n"
         "\n"
         "Exit status: 0 for a file without faults, 1 with a fault or when FILE\n"
         "cannot be read.\n",
         {},
         1,
         1,
         RunSite},
    };
}
