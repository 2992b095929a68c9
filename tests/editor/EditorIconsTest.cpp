#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "platform/ModuleResources.h"
#include "resources/Resource.h"

namespace {

quint32 BigEndian32(const QByteArray& data, int offset) {
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | quint8(data[offset + i]);
    }
    return value;
}

// Folder or group, link, page and site: each a PNG of 16 x 16 with a 32 x 32
// variant beside it, carrying an alpha channel so it sits on any background.
TEST(EditorIcons, EachIconHasBothSizesWithTransparency) {
    for (const int id : {IDI_FOLDER, IDI_LINK, IDI_PAGE, IDI_SITE}) {
        for (const int scale : {1, 2}) {
            const QString name =
                QStringLiteral("%1%2.png").arg(id).arg(scale == 2 ? QStringLiteral("@2x") : "");
            SCOPED_TRACE(name.toStdString());
            const QByteArray png = LoadModuleResource(name, QStringLiteral("icon"));
            ASSERT_GE(png.size(), 33);
            EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
            EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
            EXPECT_EQ(BigEndian32(png, 16), quint32(16 * scale));
            EXPECT_EQ(BigEndian32(png, 20), quint32(16 * scale));
            EXPECT_EQ(int(png[25]), 6);  // colour type: RGB with alpha
        }
    }
}

}  // namespace
