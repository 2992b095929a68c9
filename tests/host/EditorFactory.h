#pragma once
// Objects of the module's own classes, linked into the test, whose
// Properties opened at a place run the real property sheet in-process,
// through the modal seam.

#include "core/PagewrightExtension.h"
#include "editor/ArbelonSheet.h"
#include "host/designer/document/ObjectFactory.h"

class CEditorFactory : public CObjectFactory {
public:
    ObjectPtr Create() override { return std::make_shared<CPagewrightExtension>(); }
    QString Description() override { return QString(); }
    QString ModulePath() override { return QStringLiteral(ARBELON_MODULE_PATH); }
    std::optional<bool> OpenPropertiesAt(CPagewrightExtensionInterface& object, HWND owner,
                                         const CPropertiesPlace& place) override {
        return CArbelonSheet::RunAt(static_cast<CPagewrightExtension&>(object),
                                    static_cast<QWidget*>(owner),
                                    {place.page, place.button, place.group, place.link});
    }
    std::optional<QList<QRect>> ButtonRects(CPagewrightExtensionInterface& object) override {
        return ToQRects(static_cast<CPagewrightExtension&>(object).DrawnButtons());
    }
};
