/*
 * Forwards the host's calls to the CModule it refers to, adapting only what differs between the
 * two: who owns an object, how a properties place is passed, and how rectangles count their edges.
 */
#include "host/loader/ExtensionModule.h"

#include "host/loader/ModuleLoader.h"

ObjectPtr CLoadedModule::Create() {
    ExtensionPtr object = m_module.Create();
    // The deleter is copied out before release() and goes into the shared pointer, so the module
    // that made the object also deletes it.
    const CExtensionDeleter deleter = object.get_deleter();
    return ObjectPtr(object.release(), deleter);
}

QString CLoadedModule::Description() {
    return m_module.Description();
}

QString CLoadedModule::ModulePath() {
    return m_module.Path();
}

std::optional<QString> CLoadedModule::CopyFilesReport(CPagewrightExtensionInterface& object) {
    return m_module.CopyFilesReport(object);
}

std::optional<bool> CLoadedModule::OpenPropertiesAt(CPagewrightExtensionInterface& object,
                                                    HWND owner, const CPropertiesPlace& place) {
    return m_module.OpenPropertiesAt(object, owner, place.page, place.button, place.group,
                                     place.link);
}

QString CLoadedModule::RealUrl(CPagewrightExtensionInterface& object, const QString& address) {
    return m_module.GetRealURL(object, address);
}

std::optional<QList<QRect>> CLoadedModule::ButtonRects(CPagewrightExtensionInterface& object) {
    const std::optional<QList<RECT>> drawn = m_module.ButtonRects(object);
    if (!drawn) {
        return std::nullopt;
    }
    return ToQRects(*drawn);
}

QList<QRect> ToQRects(const QList<RECT>& rects) {
    QList<QRect> converted;
    converted.reserve(rects.size());
    for (const RECT& r : rects) {
        // QRect's corners are inclusive, while RECT's right and bottom are not: left 10 and right
        // 30 become 10 to 29, still 20 wide.
        converted.append(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    }
    return converted;
}
