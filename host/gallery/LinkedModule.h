#pragma once
// The module's own classes, linked into the program, behind the seam the
// loaded module offers: what the module answers beyond the interface's slots
// is asked of the classes directly, as its exported entry points do. The
// gallery draws the design window with it; tests and benchmarks choose the
// objects it makes and whether Properties opened at a place runs the real
// property sheet in-process (through the modal seam) or is refused, as by a
// module that does not export it.

#include <functional>
#include <memory>

#include "core/PagewrightExtension.h"
#include "editor/ArbelonSheet.h"
#include "host/loader/ExtensionModule.h"

class CLinkedModule : public CExtensionModule {
public:
    std::function<ObjectPtr()> make = [] { return std::make_shared<CPagewrightExtension>(); };
    QString description;
    QString modulePath;  // none: no user guide to open
    bool opensPropertiesAt = false;

    ObjectPtr Create() override { return make(); }
    QString Description() override { return description; }
    QString ModulePath() override { return modulePath; }
    std::optional<QString> CopyFilesReport(CPagewrightExtensionInterface& object) override {
        return Own(object).CopyFilesReport();
    }
    std::optional<bool> OpenPropertiesAt(CPagewrightExtensionInterface& object, HWND owner,
                                         const CPropertiesPlace& place) override {
        if (!opensPropertiesAt) {
            return std::nullopt;
        }
        return CArbelonSheet::RunAt(Own(object), static_cast<QWidget*>(owner),
                                    {place.page, place.button, place.group, place.link});
    }
    QString RealUrl(CPagewrightExtensionInterface& object, const QString& address) override {
        return Own(object).GetRealURL(ToWide(address));
    }
    std::optional<QList<QRect>> ButtonRects(CPagewrightExtensionInterface& object) override {
        return ToQRects(Own(object).DrawnButtons());
    }

private:
    static CPagewrightExtension& Own(CPagewrightExtensionInterface& object) {
        return static_cast<CPagewrightExtension&>(object);
    }
};
