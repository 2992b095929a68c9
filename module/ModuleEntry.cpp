// The module's exported entry points.

#include <QImage>
#include <algorithm>
#include <new>

#include "core/PagewrightExtension.h"
#include "editor/ArbelonSheet.h"
#include "platform/ModuleResources.h"
#include "platform/QtTextMeasurer.h"
#include "resources/Resource.h"

namespace {

// Load time: text measurement goes to the platform's fonts from now on, and
// Properties opens the editor.
struct ModuleStartup {
    // Runs while the module's static objects are built, so both registrations are in place before
    // the host can call an exported function.
    ModuleStartup() {
        RegisterQtTextMeasurer();
        RegisterPropertiesSheet();
    }
} g_startup;

// Copies at most size - 1 units and closes them with a zero. The result tells whether the text
// fitted: below size it is the full length, equal to size it means the text was cut. For the 7
// units of "Arbelon", a size of 8 gives 7 and the whole text, a size of 5 gives 5 and "Arbe".
int CopyToBuffer(const char16_t* text, unsigned int length, WCHAR* buffer, unsigned int size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    const unsigned int copied = std::min(length, size - 1);
    std::copy(text, text + copied, buffer);
    buffer[copied] = 0;
    return int(std::min(length, size));
}

}  // namespace

extern "C" {

PAGEWRIGHT_EXPORT CPagewrightExtensionInterface* CreateExtensionObject() {
    // The defaults allocate too; no exception may cross into the host here.
    try {
        return new CPagewrightExtension();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

PAGEWRIGHT_EXPORT void DeleteExtensionObject(CPagewrightExtensionInterface* object) {
    // Deleting null does nothing, so the null of a failed creation may be passed here.
    delete object;
}

PAGEWRIGHT_EXPORT int GetDescription(WCHAR* buffer, unsigned int size) {
    static constexpr char16_t kText[] = u"Responsive Arbelon";
    // The array counts its closing zero, hence the - 1: 19 units hold 18 characters.
    return CopyToBuffer(kText, sizeof(kText) / sizeof(char16_t) - 1, buffer, size);
}

PAGEWRIGHT_EXPORT int GetToolbarText(WCHAR* buffer, unsigned int size) {
    static constexpr char16_t kText[] = u"Arbelon";
    return CopyToBuffer(kText, sizeof(kText) / sizeof(char16_t) - 1, buffer, size);
}

PAGEWRIGHT_EXPORT HBITMAP GetToolbarBitmap() {
    return LoadModuleBitmap(IDB_TOOLBAR);
}

PAGEWRIGHT_EXPORT int GetCopyFilesReport(CPagewrightExtensionInterface* object, WCHAR* buffer,
                                         unsigned int size) {
    if (object == nullptr) {
        return CopyToBuffer(u"", 0, buffer, size);
    }
    // Every object the host holds was made by CreateExtensionObject above.
    const QString report = static_cast<const CPagewrightExtension*>(object)->CopyFilesReport();
    return CopyToBuffer(reinterpret_cast<const char16_t*>(report.constData()),
                        unsigned(report.size()), buffer, size);
}

PAGEWRIGHT_EXPORT BOOL OpenPropertiesAt(CPagewrightExtensionInterface* object, HWND parent,
                                        int page, int button, int group, int link) {
    if (object == nullptr) {
        return FALSE;
    }
    const CSheetPlace place{page, button, group, link};
    return CArbelonSheet::RunAt(*static_cast<CPagewrightExtension*>(object),
                                static_cast<QWidget*>(parent), place)
               ? TRUE
               : FALSE;
}

PAGEWRIGHT_EXPORT int GetButtonRects(CPagewrightExtensionInterface* object, RECT* rects,
                                     unsigned int size) {
    if (object == nullptr) {
        return 0;
    }
    const QList<RECT>& drawn = static_cast<const CPagewrightExtension*>(object)->DrawnButtons();
    // Null rects asks for the count alone. The full count is returned even when fewer fit: with 5
    // drawn buttons and a size of 3, three rectangles are written and 5 comes back.
    if (rects != nullptr) {
        std::copy_n(drawn.constBegin(), std::min<qsizetype>(drawn.size(), size), rects);
    }
    return int(drawn.size());
}
}
