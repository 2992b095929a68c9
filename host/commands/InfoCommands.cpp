// Commands that need no object: icons and site.

#include "core/IconTable.h"
#include "core/XmlDocument.h"
#include "host/ProjectFiles.h"
#include "host/SiteTree.h"
#include "host/commands/Commands.h"

namespace {

void RunIcons(const CParsedArgs&, CCommandContext& context) {
    const int count = GetIconCount();
    for (int i = 0; i < count; ++i) {
        const QList<uint> codePoints = GetIconGlyphAt(i).toUcs4();
        const uint codePoint = codePoints.isEmpty() ? 0 : codePoints.first();
        context.out += QByteArray::number(i) + '\t' + GetIconName(i).toUtf8() + "\tU+" +
                       QByteArray::number(codePoint, 16).toUpper().rightJustified(4, '0') + '\n';
    }
}

void RunSite(const CParsedArgs& args, CCommandContext& context) {
    CXmlDocument document;
    document.Parse(DecodeSiteText(ReadInputFile(args.positional[0])));
    context.out += FormatSiteTree(document).toUtf8();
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
         "attributes sorted by name as name=\"value\". Beyond 100 levels the\n"
         "indent stays put and the line starts with \"[level N] \".\n",
         {},
         1,
         1,
         RunSite},
    };
}
