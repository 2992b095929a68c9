#pragma once
// The module as the rest of the host uses it: objects, and what the module
// answers about them beyond the interface's slots. The document, the
// publisher and the gallery take this seam; the program gives them the
// loaded module, and a test may give objects of its own through it.

#include <QList>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

#include "interface/PagewrightExtension.h"

using ObjectPtr = std::shared_ptr<CPagewrightExtensionInterface>;

// Where an object's property editor opens: a page of its sheet (0 General,
// 1 Style) and a button, group and link there (0-based; -1 for none).
struct CPropertiesPlace {
    int page = 0;
    int button = -1;
    int group = -1;
    int link = -1;
};

class CExtensionModule {
public:
    virtual ~CExtensionModule() = default;
    // A new object with its defaults; throws CHostError when none can be made.
    virtual ObjectPtr Create() = 0;
    // The module's own description (GetDescription).
    virtual QString Description() = 0;
    // The module file; its user guide lies beside it.
    virtual QString ModulePath() = 0;
    // The object's report of its last CopyFiles, when the module gives one.
    virtual std::optional<QString> CopyFilesReport(CPagewrightExtensionInterface&) {
        return std::nullopt;
    }
    // The object's property editor owned by `owner`, opened at `place`:
    // whether the user ended with OK, or no value when the module cannot.
    virtual std::optional<bool> OpenPropertiesAt(CPagewrightExtensionInterface&, HWND,
                                                 const CPropertiesPlace&) {
        return std::nullopt;
    }
    // Where the object says a linked file is published (GetRealURL); the
    // address itself when the module cannot say.
    virtual QString RealUrl(CPagewrightExtensionInterface&, const QString& address) {
        return address;
    }
    // Where the object's last Draw put its buttons, in menu order (none when
    // it drew the folded bar), or no value when the module cannot say.
    virtual std::optional<QList<QRect>> ButtonRects(CPagewrightExtensionInterface&) {
        return std::nullopt;
    }
};

// Rectangles as the module gives them (right and bottom outside), as Qt's.
QList<QRect> ToQRects(const QList<RECT>& rects);

class CModule;

// The module loaded with CModule, answering through its exported entry points.
class CLoadedModule : public CExtensionModule {
public:
    explicit CLoadedModule(const CModule& module) : m_module(module) {}
    ObjectPtr Create() override;
    QString Description() override;
    QString ModulePath() override;
    std::optional<QString> CopyFilesReport(CPagewrightExtensionInterface& object) override;
    std::optional<bool> OpenPropertiesAt(CPagewrightExtensionInterface& object, HWND owner,
                                         const CPropertiesPlace& place) override;
    QString RealUrl(CPagewrightExtensionInterface& object, const QString& address) override;
    std::optional<QList<QRect>> ButtonRects(CPagewrightExtensionInterface& object) override;

private:
    const CModule& m_module;
};
