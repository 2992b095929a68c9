// The module as the host sees it: loaded from its file, reached through the
// five exported functions and the interface's slots, never linked.

#include <gtest/gtest.h>

#include <QImage>
#include <QLibrary>
#include <algorithm>
#include <memory>

#include "core/PagewrightExtension.h"
#include "host/PagewrightExtension.h"
#include "platform/Archive.h"

namespace {

class ModuleInterface : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Kept loaded for the whole run, as the host keeps it.
        s_library = new QLibrary(QStringLiteral(ARBELON_MODULE_PATH));
        s_loaded = s_library->load();
    }

    void SetUp() override {
        ASSERT_TRUE(s_loaded) << s_library->errorString().toStdString();
        create = Resolve<PFN_CreateExtensionObject>("CreateExtensionObject");
        destroy = Resolve<PFN_DeleteExtensionObject>("DeleteExtensionObject");
        description = Resolve<PFN_GetDescription>("GetDescription");
        toolbarText = Resolve<PFN_GetToolbarText>("GetToolbarText");
        toolbarBitmap = Resolve<PFN_GetToolbarBitmap>("GetToolbarBitmap");
        ASSERT_TRUE(create && destroy && description && toolbarText && toolbarBitmap);
    }

    template <class Function>
    static Function Resolve(const char* name) {
        return reinterpret_cast<Function>(s_library->resolve(name));
    }

    static QByteArray Store(CPagewrightExtensionInterface* object) {
        QByteArray bytes;
        CArchive ar(&bytes, CArchive::store);
        object->Serialize(ar);
        return bytes;
    }

    static inline QLibrary* s_library = nullptr;
    static inline bool s_loaded = false;

    PFN_CreateExtensionObject create = nullptr;
    PFN_DeleteExtensionObject destroy = nullptr;
    PFN_GetDescription description = nullptr;
    PFN_GetToolbarText toolbarText = nullptr;
    PFN_GetToolbarBitmap toolbarBitmap = nullptr;
};

struct BufferCase {
    unsigned int size;
    int result;
    const char16_t* received;  // what the buffer holds up to its terminator
};

TEST_F(ModuleInterface, CaptionAndDescriptionFillTheBufferAsDocumented) {
    const BufferCase textCases[] = {
        {4, 4, u"Arb"}, {100, 7, u"Arbelon"}, {8, 7, u"Arbelon"}, {7, 7, u"Arbelo"}, {1, 1, u""}};
    const BufferCase descriptionCases[] = {{4, 4, u"Res"}, {100, 18, u"Responsive Arbelon"}};
    auto check = [](PFN_GetToolbarText function, const BufferCase& c) {
        WCHAR buffer[128];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(function(buffer, c.size), c.result) << c.size;
        EXPECT_EQ(QString::fromUtf16(buffer), QString::fromUtf16(c.received)) << c.size;
        EXPECT_EQ(buffer[c.size], u'#') << "wrote past the buffer of size " << c.size;
    };
    for (const BufferCase& c : textCases) {
        check(toolbarText, c);
    }
    for (const BufferCase& c : descriptionCases) {
        check(description, c);
    }
    WCHAR untouched[2] = {u'#', u'#'};
    EXPECT_EQ(toolbarText(untouched, 0), 0);
    EXPECT_EQ(description(untouched, 0), 0);
    EXPECT_EQ(untouched[0], u'#');
}

TEST_F(ModuleInterface, ToolbarBitmapIsSixteenBySixteen) {
    std::unique_ptr<QImage> bitmap(toolbarBitmap());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->size(), QSize(16, 16));
}

// Every slot with a fixed answer, called through the host's declaration in
// the order of the table of virtual functions.
TEST_F(ModuleInterface, TrivialSlotsInSlotOrder) {
    CPagewrightExtensionInterface* object = create();
    ASSERT_NE(object, nullptr);
    const RECT bounds{3, 4, 203, 54};

    EXPECT_EQ(object->GetVersion(), 10);
    object->Move(&bounds);
    EXPECT_EQ(object->UseDIV(), 1);
    EXPECT_TRUE(object->GetBkColor().isEmpty());
    EXPECT_TRUE(object->GetBkImage().isEmpty());
    EXPECT_TRUE(object->GetUniqueName().isEmpty());
    object->SetUniqueName(u"nav1");
    object->SetID(0x01020304);
    EXPECT_EQ(object->IncludePngFix(), 0);
    EXPECT_TRUE(object->GetStartofPageHTML().isEmpty());
    EXPECT_EQ(object->GetAssetCount(), 0);
    EXPECT_TRUE(object->GetAssetFileName(0).isEmpty());
    object->SetAssetFileName(0, u"picture.png");
    EXPECT_TRUE(object->GetTheme().isEmpty());
    object->SetRootFolder(u"/site");
    object->SetSharedFolder(u"/site/shared");
    object->SetStyleSheet(u"body{}");
    EXPECT_TRUE(object->GetBeginOfBodyHTML().isEmpty());
    EXPECT_TRUE(object->GetEndOfBodyHTML().isEmpty());
    EXPECT_EQ(object->GetDisplayMode(), 1);

    // Only SetID left a trace in the block; the setters that ignore their
    // text changed nothing.
    const QByteArray block = Store(object);
    ASSERT_GE(block.size(), 8);
    EXPECT_EQ(block.mid(4, 4), QByteArray::fromHex("04030201"));
    CPagewrightExtensionInterface* fresh = create();
    fresh->SetID(0x01020304);
    EXPECT_EQ(block, Store(fresh));
    destroy(fresh);

    const RECT& moved = static_cast<CPagewrightExtension*>(object)->m_rcBounds;
    EXPECT_EQ(moved.left, 3);
    EXPECT_EQ(moved.top, 4);
    EXPECT_EQ(moved.right, 203);
    EXPECT_EQ(moved.bottom, 54);

    destroy(nullptr);
    destroy(object);
}

// The host catches the module's exceptions and may name the class, so their
// type information must stay visible outside the module.
TEST_F(ModuleInterface, ClassAndExceptionTypesAreExported) {
    EXPECT_NE(s_library->resolve("_ZTI20CPagewrightExtension"), nullptr);
    EXPECT_NE(s_library->resolve("_ZTI17CArchiveException"), nullptr);
    EXPECT_NE(s_library->resolve("_ZN20CPagewrightExtension11SetDefaultsEv"), nullptr);
}

TEST_F(ModuleInterface, ArchiveErrorsReachTheHost) {
    CPagewrightExtensionInterface* object = create();
    ASSERT_NE(object, nullptr);
    object->SetID(5);
    const QByteArray before = Store(object);
    QByteArray truncated = before.left(before.size() / 2);
    CArchive ar(&truncated, CArchive::load);
    try {
        object->Serialize(ar);
        ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_LE(e.Offset(), truncated.size());
    }
    EXPECT_EQ(Store(object), before);
    destroy(object);
}

}  // namespace

namespace {

TEST_F(ModuleInterface, ToolbarBitmapIsInTwentyFourBitColour) {
    std::unique_ptr<QImage> bitmap(toolbarBitmap());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->format(), QImage::Format_RGB888);
    EXPECT_EQ(bitmap->depth(), 24);
    EXPECT_EQ(bitmap->size(), QSize(16, 16));
}

}  // namespace
