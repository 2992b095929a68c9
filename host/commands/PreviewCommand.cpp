// preview: the object's design-time picture as a PNG file.

#include <QBuffer>

#include "host/HostError.h"
#include "host/Preview.h"
#include "host/ProjectFiles.h"
#include "host/StoredBlock.h"
#include "host/commands/Commands.h"

namespace {

const COptionSpec kWidth{QStringLiteral("--width")};
const COptionSpec kHeight{QStringLiteral("--height")};
const COptionSpec kDpi{QStringLiteral("--dpi")};
const COptionSpec kOutput{QStringLiteral("-o")};
const COptionSpec kSave{QStringLiteral("--save"), false};

// Limits each side separately. At 32 bits per pixel, a picture with both sides at the limit would
// take 1 GiB.
constexpr int kMaxSide = 16384;

void RunPreview(const CParsedArgs& args, CCommandContext& context) {
    const QString project = args.positional.value(0);
    const QString output = args.Value(kOutput.name);
    // Both usage checks come before the module is loaded or a file is written, so a wrong command
    // line leaves the disk as it was.
    if (output.isEmpty()) {
        throw UsageError(QStringLiteral("-o FILE.png is required"));
    }
    if (args.Has(kSave.name) && project.isEmpty()) {
        throw UsageError(QStringLiteral("--save needs a PROJECT to store into"));
    }
    const int width = args.Has(kWidth.name)
                          ? ParseIntValue(kWidth.name, args.Value(kWidth.name), 1, kMaxSide)
                          : kDesignWidth;
    const int height = args.Has(kHeight.name)
                           ? ParseIntValue(kHeight.name, args.Value(kHeight.name), 1, kMaxSide)
                           : kDesignHeight;
    const int dpi =
        args.Has(kDpi.name) ? ParseIntValue(kDpi.name, args.Value(kDpi.name), 1, 2400) : kDesignDpi;

    // Without a PROJECT the path is empty, and OpenProject is called with that.
    ExtensionPtr object = OpenProject(ModuleFor(args, context), project);
    const QImage image = PaintPreview(*object, width, height, dpi);
    // Encoded in memory first, so a picture that cannot be encoded does not touch an existing
    // output file.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        throw CHostError(QStringLiteral("%1: cannot encode the picture as PNG").arg(output));
    }
    WriteOutputFile(output, png);

    // Taken after painting, because the button height is measured while the preview is drawn. It
    // is needed without --save too, as the height printed below is read from it, so the printed
    // value is also the one saved.
    const QByteArray block = StoreBlock(*object);
    if (args.Has(kSave.name)) {
        WriteOutputFile(project, block);
    }
    int minWidth = 0;
    int minHeight = 0;
    object->GetMinimumSize(minWidth, minHeight);
    context.out += "minimum size: " + QByteArray::number(minWidth) + ' ' +
                   QByteArray::number(minHeight) + '\n';
    context.out +=
        "button height: " + QByteArray::number(ReadStoredBlock(block).m_nButtonHeight) + '\n';
}

}  // namespace

// The help gives the default sizes as plain numbers, while RunPreview takes them from the kDesign
// constants, so both must change together. Its layout matters as well: the manual page is built
// from this text, and the two spaces before and after --save are what make it a list item there.
QList<CCommand> PreviewCommands() {
    return {
        {"preview",
         "paint the design-time preview into a PNG file",
         "Usage: pagewright preview [PROJECT] [--width W] [--height H] [--dpi D]\n"
         "                          -o FILE.png [--save]\n"
         "\n"
         "Paints the object's preview into a W x H picture (default 960 x 120) on a\n"
         "white background at D dots per inch (default 96), as the design view\n"
         "shows it, and writes it as PNG. Prints the minimum size (GetMinimumSize:\n"
         "width and height) and the button height the preview measured.\n"
         "\n"
         "  --save  store the object back into PROJECT, keeping the measured button\n"
         "          height, as saving after a design session does\n",
         {kWidth, kHeight, kDpi, kOutput, kSave},
         0,
         1,
         RunPreview},
    };
}
