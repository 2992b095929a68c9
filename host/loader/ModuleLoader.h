#pragma once
// The extension module, loaded at run time. The host knows it only through
// the exported entry points and the interface header; it is never linked.
// Exactly the file named is loaded: no other name, no processor-specific
// subfolder beside it, so a library planted next to the module never runs.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "interface/PagewrightExtension.h"

class CModule;

// Deletes an object through the module that created it.
struct CExtensionDeleter {
    const CModule* module = nullptr;
    void operator()(CPagewrightExtensionInterface* object) const;
};
using ExtensionPtr = std::unique_ptr<CPagewrightExtensionInterface, CExtensionDeleter>;

class CModule {
public:
    // The module file at `path` (made absolute), loaded once per process and
    // kept loaded. Throws CHostError, with the system loader's reason, when
    // the file cannot be loaded or lacks an entry point.
    static const CModule& Open(const QString& path);

    // Where the module is looked for when no path is given: beside the
    // program, else in the installed tree (host/InstallPaths.h).
    static QString DefaultPath();

    CModule(const CModule&) = delete;
    CModule& operator=(const CModule&) = delete;

    const QString& Path() const { return m_strPath; }
    // The file the system loader says it loaded.
    const QString& LoadedFile() const { return m_strLoadedFile; }

    // A new object with its defaults; throws CHostError when the module returns null.
    ExtensionPtr Create() const;

    QString Description() const { return ReadText(m_pfnGetDescription); }
    QString ToolbarText() const { return ReadText(m_pfnGetToolbarText); }

    // GetRealURL is a public member of the exported class but no slot of the
    // interface, so it is reached by its exported symbol. Throws CHostError
    // when the module does not export it.
    QString GetRealURL(CPagewrightExtensionInterface& object, const QString& address) const;

    // The object's report of its last CopyFiles (PFN_GetCopyFilesReport), or
    // no value when the module does not export it.
    std::optional<QString> CopyFilesReport(CPagewrightExtensionInterface& object) const;

    // The object's Properties opened at a place (PFN_OpenPropertiesAt):
    // whether the user ended with OK, or no value when the module does not
    // export it.
    std::optional<bool> OpenPropertiesAt(CPagewrightExtensionInterface& object, HWND parent,
                                         int page, int button, int group, int link) const;

    // Where the object's last Draw put its buttons (PFN_GetButtonRects), or
    // no value when the module does not export it.
    std::optional<QList<RECT>> ButtonRects(CPagewrightExtensionInterface& object) const;

private:
    explicit CModule(const QString& path);
    friend struct CExtensionDeleter;
    QString ReadText(PFN_GetDescription function) const;
    static QString ReadBuffer(const std::function<int(WCHAR*, unsigned int)>& function);

    QString m_strPath;
    QString m_strLoadedFile;
    void* m_pHandle = nullptr;
    PFN_CreateExtensionObject m_pfnCreate = nullptr;
    PFN_DeleteExtensionObject m_pfnDelete = nullptr;
    PFN_GetDescription m_pfnGetDescription = nullptr;
    PFN_GetToolbarText m_pfnGetToolbarText = nullptr;
    PFN_GetToolbarBitmap m_pfnGetToolbarBitmap = nullptr;
    void* m_pGetRealURL = nullptr;
    PFN_GetCopyFilesReport m_pfnGetCopyFilesReport = nullptr;
    PFN_OpenPropertiesAt m_pfnOpenPropertiesAt = nullptr;
    PFN_GetButtonRects m_pfnGetButtonRects = nullptr;
};
