// The module as the host sees it: loaded from its file, reached through the
// five exported functions and the interface's slots, never linked.

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QLibrary>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/PagewrightExtension.h"
#include "interface/PagewrightExtension.h"
#include "platform/Archive.h"
#include "platform/PainterDeviceContext.h"
#include "platform/WinTypes.h"
#include "platform/WindowMessages.h"
#include "resources/Resource.h"
#include "tests/ModuleDialogAnswers.h"

// The interface in the documented order, declared here and not taken from
// the host's header. Calling the module's object through it reaches each
// operation only if the module's table has it at the documented position.
// Outside the anonymous namespace: a class local to this file with no
// implementation would let the optimiser assume its calls never happen.
class SlotsAsDocumented {
public:
    // With the Itanium C++ ABI a virtual destructor fills two slots, the complete-object one and
    // the deleting one. So GetVersion is slot 2 and GetBreakPointCSS slot 39, as in the table of
    // DocumentedSlots().
    virtual ~SlotsAsDocumented() = default;
    // From here on the order of the declarations is what counts. A call compiles to "take the
    // function at this position", so inserting, removing or swapping a line shifts every operation
    // after it.
    virtual int GetVersion() = 0;
    virtual void Draw(HDC, const RECT*) = 0;
    virtual void Properties(HWND) = 0;
    virtual CString GetHtml(LPCWSTR) = 0;
    virtual CString GetHeaderHtml() = 0;
    virtual BOOL CopyFiles(LPCWSTR, LPCWSTR) = 0;
    virtual void Move(const RECT*) = 0;
    virtual void Serialize(CArchive&) = 0;
    virtual BOOL UseDIV() = 0;
    virtual void GetMinimumSize(int&, int&) = 0;
    virtual CString GetBkColor() = 0;
    // Slot 13. The EmptyText and IgnoredText names belong to this declaration alone: in these
    // places the table may hold one of several interchangeable operations, so no single real name
    // would fit.
    virtual CString EmptyText1() = 0;
    virtual CString GetUniqueName() = 0;
    virtual void SetUniqueName(LPCWSTR) = 0;
    virtual void SetSiteStructure(LPCWSTR) = 0;
    virtual void SetID(int) = 0;
    virtual BOOL IncludePngFix() = 0;
    virtual int GetURLCount() = 0;
    virtual CString GetURL(int) = 0;
    virtual void SetURL(int, LPCWSTR) = 0;
    virtual CString EmptyText2() = 0;
    virtual int GetAssetCount() = 0;
    virtual CString GetAssetFileName(int) = 0;
    virtual void SetAssetFileName(int, LPCWSTR) = 0;
    virtual CString GetDocumentReadyScript() = 0;
    virtual void IncludeResource(CStringArray&) = 0;
    virtual CString GetTheme() = 0;
    virtual void SetPublishFolders(CStringArray&) = 0;
    virtual void IgnoredText1(LPCWSTR) = 0;
    virtual void IgnoredText2(LPCWSTR) = 0;
    virtual void IgnoredText3(LPCWSTR) = 0;
    virtual CString EmptyText3() = 0;
    virtual CString EmptyText4() = 0;
    virtual CString GetCSS() = 0;
    virtual void IncludeFonts(CStringArray&) = 0;
    virtual int GetDisplayMode() = 0;
    virtual void LoadBreakpointData(int, int) = 0;
    virtual CString GetBreakPointCSS(int, int, int, int) = 0;
};

namespace {

// Loads the module once for the suite and looks up its five required entry points anew for each
// test. Optional entry points are resolved in the tests that use them.
class ModuleInterface : public testing::Test {
protected:
    // A failed load is only remembered here. SetUp() asserts on it, so each test reports the
    // loader's message instead of calling through null pointers.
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
        // A fatal failure in SetUp() keeps the test body from running, so the tests may call these
        // five without checking them again.
        ASSERT_TRUE(create && destroy && description && toolbarText && toolbarBitmap);
    }

    template <class Function>
    static Function Resolve(const char* name) {
        // resolve() gives a generic function pointer, null when the module has no such symbol. The
        // cast checks nothing: the PFN type named by the caller must match the real signature.
        return reinterpret_cast<Function>(s_library->resolve(name));
    }

    // A snapshot of the object's stored state, taken through the host's interface. Tests compare
    // two of them to show that an operation changed nothing, or only what it should.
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
    // The size handed to the function, terminator included. The expected result is the smaller of
    // this size and the text's length: "Arbelon" gives 7 for sizes 8 and 7 alike, but size 7 has
    // room for only "Arbelo" and the terminator. A result equal to the size therefore means the
    // text was cut.
    unsigned int size;
    int result;
    const char16_t* received;  // what the buffer holds up to its terminator
};

TEST_F(ModuleInterface, CaptionAndDescriptionFillTheBufferAsDocumented) {
    const BufferCase textCases[] = {
        {4, 4, u"Arb"}, {100, 7, u"Arbelon"}, {8, 7, u"Arbelon"}, {7, 7, u"Arbelo"}, {1, 1, u""}};
    const BufferCase descriptionCases[] = {{4, 4, u"Res"}, {100, 18, u"Responsive Arbelon"}};
    auto check = [](PFN_GetToolbarText function, const BufferCase& c) {
        // Must stay larger than the largest size in the cases, now 100, because the last check
        // reads the element just past the given size.
        WCHAR buffer[128];
        // The filler shows which elements the function wrote: anything still '#' was left alone.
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
    // Size 0 leaves no room even for a terminator, so the result is 0 and the buffer must stay as
    // it was.
    WCHAR untouched[2] = {u'#', u'#'};
    EXPECT_EQ(toolbarText(untouched, 0), 0);
    EXPECT_EQ(description(untouched, 0), 0);
    EXPECT_EQ(untouched[0], u'#');
}

// The host learns what CopyFiles did through an optional sixth entry point,
// with GetDescription's buffer protocol.
TEST_F(ModuleInterface, CopyFilesReportNamesEachFileAndFillsTheBufferAsDocumented) {
    const auto report = Resolve<PFN_GetCopyFilesReport>("GetCopyFilesReport");
    ASSERT_NE(report, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The module's own delete function is the deleter, so the object goes back to the module that
    // created it, also when an assertion leaves the test early.
    std::unique_ptr<CPagewrightExtensionInterface, PFN_DeleteExtensionObject> object(create(),
                                                                                     destroy);
    WCHAR untouched[2] = {u'#', u'#'};
    EXPECT_EQ(report(object.get(), untouched, 0), 0);
    EXPECT_EQ(untouched[0], u'#');
    // Unlike size 0, a real buffer with nothing to report still gets its terminator, so the host
    // can read it as an empty string.
    WCHAR empty[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(report(object.get(), empty, 4), 0) << "no CopyFiles yet";
    EXPECT_EQ(empty[0], u'\0');

    // Only the first of these two addresses is a local file. The second has "file:" inside the
    // fragment of a web address, and the expected report has no entry for it.
    object->SetURL(2, u"file:///nonexistent/Report.pdf");
    object->SetURL(3, u"https://x.example/#file:///etc/passwd");
    EXPECT_EQ(object->CopyFiles(ToWide(dir.path() + u'/'), u""), FALSE);
    // One entry is the outcome, the file's name and the reason, separated by tabs. A single entry
    // has no line break after it.
    const QString expected =
        "failed\tReport.pdf\tcannot copy /nonexistent/Report.pdf: no such file";
    // Eight elements more than the text needs, so the result must be the text's length and not the
    // buffer's size.
    std::vector<WCHAR> whole(expected.size() + 8, u'#');
    EXPECT_EQ(report(object.get(), whole.data(), unsigned(whole.size())), expected.size());
    EXPECT_EQ(QString::fromUtf16(whole.data()), expected);
    WCHAR part[8];
    std::fill(std::begin(part), std::end(part), u'#');
    // Seven elements hold the six letters of "failed" and the terminator; the tab that follows is
    // cut. The result 7 equals the size, which marks the text as incomplete.
    EXPECT_EQ(report(object.get(), part, 7), 7);
    EXPECT_EQ(QString::fromUtf16(part), "failed");
    EXPECT_EQ(part[7], u'#') << "wrote past the buffer";
}

// The assertion leaves only this function, so the dialog stays open when its button is missing or
// disabled. CModuleDialogAnswers then cancels it, at its next poll if no answers are left,
// otherwise at its deadline.
void ClickId(QWidget& parent, int id) {
    auto* button = dynamic_cast<QAbstractButton*>(FindDlgItem(&parent, id));
    ASSERT_TRUE(button && button->isEnabled()) << id;
    button->click();
}

TEST_F(ModuleInterface, OpenPropertiesAtOpensTheEditorAtALinkAndChangesOnlyAfterOk) {
    const auto open = Resolve<PFN_OpenPropertiesAt>("OpenPropertiesAt");
    ASSERT_NE(open, nullptr);
    // Without an object the call must return before it shows a dialog: no CModuleDialogAnswers
    // exists yet that could close one.
    EXPECT_EQ(open(nullptr, nullptr, 0, 1, 2, 3), FALSE);
    std::unique_ptr<CPagewrightExtensionInterface, PFN_DeleteExtensionObject> object(create(),
                                                                                     destroy);
    const QByteArray before = Store(object.get());
    // Cancel has to come first. It leaves the object as it was, so the OK round starts from the
    // same state and the comparison with the first snapshot holds.
    for (const int end : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(end);
        QString selected;
        // Must exist before the call to open(), which returns only when the dialogs are closed;
        // the timer answers them from inside their event loops. The answers are listed from the
        // innermost dialog outwards, because the topmost dialog is the one that has to be answered
        // first.
        CModuleDialogAnswers answers({
            {QStringLiteral("Edit Menu Item"),
             [](QDialog& link) {
                 auto* text = dynamic_cast<QLineEdit*>(FindDlgItem(&link, IDC_LINK_TEXT));
                 ASSERT_NE(text, nullptr);
                 text->setText(QStringLiteral("Fixed"));
                 ClickId(link, IDOK);
             }},
            {QStringLiteral("Button Properties"),
             [&](QDialog& button) {
                 // By now the link's dialog has been confirmed, so the current item should be the
                 // edited link and show its new text. The text is copied out because the dialog is
                 // gone when open() returns.
                 auto* tree = dynamic_cast<QTreeWidget*>(FindDlgItem(&button, IDC_ITEM_TREE));
                 ASSERT_TRUE(tree && tree->currentItem());
                 selected = tree->currentItem()->text(0);
                 ClickId(button, IDOK);
             }},
            {QStringLiteral("Arbelon - Sizes for: All widths"),
             [end](QDialog& sheet) { ClickId(sheet, end); }},
        });
        // The last three arguments are zero-based positions: button 1, its item 2 and that item's
        // item 3, the same path that is read back at the end of the test.
        EXPECT_EQ(open(object.get(), nullptr, 0, 1, 2, 3), end == IDOK ? TRUE : FALSE);
        EXPECT_TRUE(answers.failures.isEmpty()) << answers.failures.join('\n').toStdString();
        // No answer left over means that all three dialogs really appeared.
        EXPECT_EQ(answers.Pending(), 0);
        EXPECT_EQ(selected, QStringLiteral("Fixed"));
        if (end == IDCANCEL) {
            // Both inner dialogs were confirmed, yet cancelling the outermost one must discard
            // their changes too.
            EXPECT_EQ(Store(object.get()), before);
        }
    }
    // The result is read back from the stored block, so the new text is shown to be in the data
    // that gets saved and not just in the live object.
    QByteArray after = Store(object.get());
    CPagewrightExtension read;
    CArchive ar(&after, CArchive::load);
    read.Serialize(ar);
    EXPECT_EQ(read.m_aButtons[1].m_aItems[2].m_aItems[3].m_strText, QStringLiteral("Fixed"));
}

// Draws the object across a width x 120 image, as a design view does.
void DrawAcross(CPagewrightExtensionInterface& object, int width) {
    // The picture itself is thrown away. Drawing matters here because GetButtonRects reports the
    // positions that the last Draw worked out.
    QImage image(width, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    CPainterDeviceContext dc(painter);
    const RECT rect{0, 0, width, 120};
    object.Draw(&dc, &rect);
}

TEST_F(ModuleInterface, GetButtonRectsGivesWhereTheLastDrawPutEachButton) {
    const auto rectsOf = Resolve<PFN_GetButtonRects>("GetButtonRects");
    ASSERT_NE(rectsOf, nullptr);
    EXPECT_EQ(rectsOf(nullptr, nullptr, 0), 0);
    std::unique_ptr<CPagewrightExtensionInterface, PFN_DeleteExtensionObject> object(create(),
                                                                                     destroy);
    EXPECT_EQ(rectsOf(object.get(), nullptr, 0), 0) << "nothing drawn yet";

    DrawAcross(*object, 960);
    // The expected number of buttons and their height come from the object's own stored block, so
    // the test does not depend on how many buttons a new object has.
    QByteArray block = Store(object.get());
    CPagewrightExtension stored;
    CArchive ar(&block, CArchive::load);
    stored.Serialize(ar);
    const int count = int(stored.m_aButtons.size());
    // At least three, so that the later call with room for two really is too small.
    ASSERT_GE(count, 3);
    // One element more than there are buttons, each set to -7, so that a write past the given size
    // shows.
    std::vector<RECT> rects(count + 1, RECT{-7, -7, -7, -7});
    // A fatal check, since the loop below reads every one of these rectangles.
    ASSERT_EQ(rectsOf(object.get(), rects.data(), unsigned(count)), count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rects[i].top, 0);
        EXPECT_EQ(rects[i].bottom, stored.m_nButtonHeight);
        EXPECT_LT(rects[i].left, rects[i].right);
        if (i > 0) {
            EXPECT_GE(rects[i].left, rects[i - 1].right) << "the buttons sit side by side";
        }
    }
    EXPECT_EQ(rects[count].left, -7) << "nothing is written past the size given";

    // With too little room the first two rectangles are written but the full count is returned, so
    // a host can tell how much room it needs. This differs from the text functions, whose result
    // never exceeds the size.
    std::vector<RECT> two(3, RECT{-7, -7, -7, -7});
    EXPECT_EQ(rectsOf(object.get(), two.data(), 2), count);
    EXPECT_EQ(two[1].left, rects[1].left);
    EXPECT_EQ(two[2].left, -7);

    // The folded bar shows no separate buttons, so the count drops to 0 and the positions from the
    // wide drawing must not linger.
    DrawAcross(*object, 300);  // narrower than the breakpoint: the folded bar
    EXPECT_EQ(rectsOf(object.get(), rects.data(), unsigned(count)), 0);
}

TEST_F(ModuleInterface, ToolbarBitmapIsSixteenBySixteen) {
    // The caller owns the image, so it is deleted here.
    std::unique_ptr<QImage> bitmap(toolbarBitmap());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->size(), QSize(16, 16));
}

// The table of virtual functions as the host reads it, slot by slot, written
// out here on its own (as the module's symbol names) so that a reordered
// declaration cannot pass by being read through itself. Positions the host's
// declaration fills from a set of interchangeable operations list the set.
// Operations with the same code may share one address; the host cannot tell
// them apart either.
using SlotNames = std::vector<const char*>;

const std::vector<SlotNames>& DocumentedSlots() {
// Builds an Itanium ABI symbol by joining string literals: 20 is the length of the class name, and
// the argument adds the length and name of the function, E, and the parameter types.
// MEMBER("10GetVersionEv") gives "_ZN20CPagewrightExtension10GetVersionEv". A renamed function or
// a changed parameter type needs a new string here.
#define MEMBER(name) "_ZN20CPagewrightExtension" name
    // Any one of these may stand in slots 13, 22, 33 and 34.
    static const SlotNames emptyText{MEMBER("10GetBkImageEv"), MEMBER("18GetStartofPageHTMLEv"),
                                     MEMBER("18GetBeginOfBodyHTMLEv"),
                                     MEMBER("16GetEndOfBodyHTMLEv")};
    // Any one of these may stand in slots 30 to 32.
    static const SlotNames ignoredText{MEMBER("13SetRootFolderEPKDs"),
                                       MEMBER("15SetSharedFolderEPKDs"),
                                       MEMBER("13SetStyleSheetEPKDs")};
    // The index is the slot number, and the order must agree with SlotsAsDocumented, whose single
    // destructor corresponds to the first two entries.
    static const std::vector<SlotNames> table = {
        {MEMBER("D1Ev")},  // complete-object destructor
        {MEMBER("D0Ev")},  // deleting destructor
        {MEMBER("10GetVersionEv")},
        {MEMBER("4DrawEP14CDeviceContextPK4RECT")},
        {MEMBER("10PropertiesEPv")},
        {MEMBER("7GetHtmlEPKDs")},
        {MEMBER("13GetHeaderHtmlEv")},
        {MEMBER("9CopyFilesEPKDsS1_")},
        {MEMBER("4MoveEPK4RECT")},
        {MEMBER("9SerializeER8CArchive")},
        {MEMBER("6UseDIVEv")},
        {MEMBER("14GetMinimumSizeERiS0_")},
        {MEMBER("10GetBkColorEv")},
        emptyText,
        {MEMBER("13GetUniqueNameEv")},
        {MEMBER("13SetUniqueNameEPKDs")},
        {MEMBER("16SetSiteStructureEPKDs")},
        {MEMBER("5SetIDEi")},
        {MEMBER("13IncludePngFixEv")},
        {MEMBER("11GetURLCountEv")},
        {MEMBER("6GetURLEi")},
        {MEMBER("6SetURLEiPKDs")},
        emptyText,
        {MEMBER("13GetAssetCountEv")},
        {MEMBER("16GetAssetFileNameEi")},
        {MEMBER("16SetAssetFileNameEiPKDs")},
        {MEMBER("22GetDocumentReadyScriptEv")},
        {MEMBER("15IncludeResourceER5QListI7QStringE")},
        {MEMBER("8GetThemeEv")},
        {MEMBER("17SetPublishFoldersER5QListI7QStringE")},
        ignoredText,
        ignoredText,
        ignoredText,
        emptyText,
        emptyText,
        {MEMBER("6GetCSSEv")},
        {MEMBER("12IncludeFontsER5QListI7QStringE")},
        {MEMBER("14GetDisplayModeEv")},
        {MEMBER("18LoadBreakpointDataEii")},
        {MEMBER("16GetBreakPointCSSEiiii")},
    };
#undef MEMBER
    return table;
}

// __cxa_demangle returns memory from malloc, hence std::free as the deleter. When it fails it
// returns null and a non-zero status, and the raw symbol is used instead.
std::string Demangled(const char* symbol) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(
        abi::__cxa_demangle(symbol, nullptr, nullptr, &status), std::free);
    return status == 0 ? std::string(text.get()) : std::string(symbol);
}

// What the host finds at `slot` of the object's table, for messages.
std::string SlotHolder(const void* function) {
    // dladdr returns 0 for an address outside every loaded module, and leaves the name null when
    // no symbol covers the address. Where several functions share an address, the name found may
    // be that of another one.
    Dl_info info{};
    if (dladdr(function, &info) == 0 || info.dli_sname == nullptr) {
        return "no symbol";
    }
    return Demangled(info.dli_sname);
}

// Empty when every slot holds its documented operation, else what is wrong.
std::string SlotMismatches(QLibrary& library, CPagewrightExtensionInterface* object) {
    // In this ABI an object with virtual functions starts with a pointer to slot 0 of its table,
    // so its first word is read as that pointer. The object must not be null.
    void* const* table = *reinterpret_cast<void* const* const*>(object);
    std::string wrong;
    const std::vector<SlotNames>& documented = DocumentedSlots();
    // Reads exactly as many slots as are documented. The table carries no length, so one entry too
    // many in the list would read beyond its end.
    for (std::size_t slot = 0; slot < documented.size(); ++slot) {
        bool found = false;
        for (const char* symbol : documented[slot]) {
            const void* address = reinterpret_cast<const void*>(library.resolve(symbol));
            if (address == nullptr) {
                // A missing symbol is an error even if another name from the same set matches the
                // slot, because the text returned is then no longer empty.
                wrong += "the module exports no " + Demangled(symbol) + "\n";
            }
            // The null test keeps an unresolved symbol from matching an empty slot.
            found = found || (address != nullptr && address == table[slot]);
        }
        if (!found) {
            wrong += "slot " + std::to_string(slot) + " holds " + SlotHolder(table[slot]) +
                     " instead of " + Demangled(documented[slot].front()) + "\n";
        }
    }
    return wrong;
}

TEST_F(ModuleInterface, EverySlotHoldsTheDocumentedOperation) {
    CPagewrightExtensionInterface* object = create();
    ASSERT_NE(object, nullptr);
    // Comparing with an empty string, rather than testing for one, makes a failure print the whole
    // list of wrong slots.
    EXPECT_EQ(SlotMismatches(*s_library, object), "");
    destroy(object);
}

TEST_F(ModuleInterface, SlotsAnswerAsDocumentedWhenCalledByPosition) {
    CPagewrightExtensionInterface* created = create();
    ASSERT_NE(created, nullptr);
    // A table in another order would send these calls to the wrong code.
    ASSERT_EQ(SlotMismatches(*s_library, created), "");
    // The two classes are unrelated to the compiler; the calls work only because both tables have
    // the same layout, which the assertion above has just established.
    auto* object = reinterpret_cast<SlotsAsDocumented*>(created);
    // The same object seen as its real class, to check in its fields what the calls by position
    // did.
    CPagewrightExtension& fields = *static_cast<CPagewrightExtension*>(created);
    const RECT bounds{3, 4, 203, 54};

    EXPECT_EQ(object->GetVersion(), 10);
    EXPECT_TRUE(object->GetHtml(u"").startsWith(u"<nav id=\"$ID$\" class=\"$ID$\""));
    EXPECT_EQ(object->GetHeaderHtml(),
              "<script type=\"text/javascript\" src=\"collapse.js\"></script>\r\n"
              "<script type=\"text/javascript\" src=\"dropdown.js\"></script>\r\n");
    object->Move(&bounds);
    EXPECT_EQ(fields.m_rcBounds.left, 3);
    EXPECT_EQ(fields.m_rcBounds.top, 4);
    EXPECT_EQ(fields.m_rcBounds.right, 203);
    EXPECT_EQ(fields.m_rcBounds.bottom, 54);
    EXPECT_EQ(object->UseDIV(), 1);
    EXPECT_TRUE(object->GetBkColor().isEmpty());
    EXPECT_TRUE(object->GetUniqueName().isEmpty());
    object->SetUniqueName(u"nav1");
    object->SetSiteStructure(u"<site><page name=\"Home\" url=\"index.html\"/></site>");
    EXPECT_NE(fields.m_siteStructure.GetFirstChild(fields.m_siteStructure.GetRoot()), nullptr);
    object->SetID(0x01020304);
    EXPECT_EQ(fields.m_nID, 0x01020304);
    EXPECT_EQ(object->IncludePngFix(), 0);
    EXPECT_EQ(object->GetURLCount(), 84);
    EXPECT_EQ(object->GetURL(21), "1");
    object->SetURL(2, u"contact.html");
    // URLs are counted with each parent before its children: 0 is the first button, 1 its first
    // item, and 2 the first item below that.
    EXPECT_EQ(fields.m_aButtons[0].m_aItems[0].m_aItems[0].m_strURL, "contact.html");
    EXPECT_EQ(object->GetAssetCount(), 0);
    EXPECT_TRUE(object->GetAssetFileName(0).isEmpty());
    object->SetAssetFileName(0, u"picture.png");
    EXPECT_TRUE(object->GetDocumentReadyScript().startsWith(
        u"   $(document).on('click','.$ID$-navbar-collapse.in',function(e)\r\n"));
    CStringArray resources;
    object->IncludeResource(resources);
    EXPECT_EQ(resources, QStringList{"jquery-1.12.4.min.js"});
    EXPECT_TRUE(object->GetTheme().isEmpty());
    CStringArray folders{"js|scripts"};
    object->SetPublishFolders(folders);
    EXPECT_EQ(fields.m_aPublishFolders, folders);
    object->IgnoredText1(u"/site");
    object->IgnoredText2(u"/site/shared");
    object->IgnoredText3(u"body{}");
    for (CString text :
         {object->EmptyText1(), object->EmptyText2(), object->EmptyText3(), object->EmptyText4()}) {
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    }
    EXPECT_TRUE(object->GetCSS().startsWith(u".$ID$ "));
    fields.m_strFontName = "Verdana";
    CStringArray fonts;
    object->IncludeFonts(fonts);
    EXPECT_EQ(fonts, QStringList{"Verdana"});
    fields.m_nFullWidth = 0;
    EXPECT_EQ(object->GetDisplayMode(), 0);
    // The key is the breakpoint's width; the value holds the font size and then the header size,
    // as LoadBreakpointData shows below.
    fields.m_mapBreakpointData.insert("768", "14|9");
    // Only the third argument names the breakpoint: 14 points are 19 px, the
    // current 10 points 13 px.
    EXPECT_TRUE(object->GetBreakPointCSS(1, 2, 768, 4)
                    .startsWith(u".$ID$ .nav, .$ID$ .navbar-text\r\n{\r\n   font-size: 19px;\r\n"));
    // Here 768 stands in every place but the third, so the stored 14 points must not be used: 10
    // points at 96 pixels to 72 points are 13.3, rounded to 13.
    EXPECT_TRUE(object->GetBreakPointCSS(768, 768, 5, 768)
                    .startsWith(u".$ID$ .nav, .$ID$ .navbar-text\r\n{\r\n   font-size: 13px;\r\n"));
    // Has to follow the two style checks, since it replaces the current 10 points with the stored
    // 14.
    object->LoadBreakpointData(768, 1024);
    EXPECT_EQ(fields.m_nCurrentBreakpoint, 768);
    EXPECT_EQ(fields.m_nFontSize, 14);
    EXPECT_EQ(fields.m_nHeaderSize, 9);

    // The setters that ignore their text left no trace in the block.
    const QByteArray block = Store(created);
    // The second object gets only the values that belong in the block. The unique name, bounds,
    // site structure, publish folders and current breakpoint were set on the first object alone,
    // so storing one of them would also make the blocks differ.
    CPagewrightExtensionInterface* fresh = create();
    fresh->SetID(0x01020304);
    CPagewrightExtension& expected = *static_cast<CPagewrightExtension*>(fresh);
    expected.m_aButtons[0].m_aItems[0].m_aItems[0].m_strURL = "contact.html";
    expected.m_strFontName = "Verdana";
    expected.m_nFullWidth = 0;
    expected.m_mapBreakpointData.insert("768", "14|9");
    expected.m_nFontSize = 14;
    expected.m_nHeaderSize = 9;
    EXPECT_EQ(block, Store(fresh));
    destroy(fresh);

    // Deleting a null object must do nothing.
    destroy(nullptr);
    destroy(created);
}

// The host catches the module's exceptions and may name the class, so their
// type information must stay visible outside the module.
TEST_F(ModuleInterface, ClassAndExceptionTypesAreExported) {
    // _ZTI marks a class's type information, which a handler outside the module needs to recognise
    // an exception thrown inside it; ArchiveErrorsReachTheHost relies on that.
    EXPECT_NE(s_library->resolve("_ZTI20CPagewrightExtension"), nullptr);
    EXPECT_NE(s_library->resolve("_ZTI17CArchiveException"), nullptr);
    // SetDefaults has no slot in the table, so its export is checked by symbol.
    EXPECT_NE(s_library->resolve("_ZN20CPagewrightExtension11SetDefaultsEv"), nullptr);
}

TEST_F(ModuleInterface, ArchiveErrorsReachTheHost) {
    CPagewrightExtensionInterface* object = create();
    ASSERT_NE(object, nullptr);
    // A change from the defaults, so that a failed load which merely reset the object would be
    // noticed.
    object->SetID(5);
    const QByteArray before = Store(object);
    // Half a block is certain to end before the data does.
    QByteArray truncated = before.left(before.size() / 2);
    CArchive ar(&truncated, CArchive::load);
    try {
        object->Serialize(ar);
        // Reached only if the load accepted the cut block; without this line the test would then
        // pass unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& e) {
        // The reported position must lie within the bytes supplied; their very end is allowed.
        EXPECT_LE(e.Offset(), truncated.size());
    }
    // A load takes effect completely or not at all: after the failure the object stores the same
    // bytes as before.
    EXPECT_EQ(Store(object), before);
    destroy(object);
}

}  // namespace

namespace {

TEST_F(ModuleInterface, ToolbarBitmapIsInTwentyFourBitColour) {
    std::unique_ptr<QImage> bitmap(toolbarBitmap());
    ASSERT_NE(bitmap, nullptr);
    // Format_RGB888 has three bytes per pixel and no alpha channel, so the image cannot carry
    // transparency.
    EXPECT_EQ(bitmap->format(), QImage::Format_RGB888);
    EXPECT_EQ(bitmap->depth(), 24);
    EXPECT_EQ(bitmap->size(), QSize(16, 16));
}

}  // namespace
