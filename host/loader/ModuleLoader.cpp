#include "host/loader/ModuleLoader.h"

#include <dlfcn.h>
#include <link.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "host/HostError.h"
#include "host/loader/InstallPaths.h"

namespace {

// The Itanium C++ ABI name of CPagewrightExtension::GetRealURL(const char16_t*).
constexpr const char* kGetRealURLSymbol = "_ZN20CPagewrightExtension10GetRealURLEPKDs";

QString LoaderError() {
    const char* text = ::dlerror();
    return text != nullptr ? QString::fromLocal8Bit(text) : QStringLiteral("unknown reason");
}

}  // namespace

void CExtensionDeleter::operator()(CPagewrightExtensionInterface* object) const {
    if (module != nullptr && module->m_pfnDelete != nullptr) {
        module->m_pfnDelete(object);
    }
}

QString CModule::DefaultPath() {
    return FindModuleFile(QCoreApplication::applicationDirPath());
}

const CModule& CModule::Open(const QString& path) {
    // Kept for the life of the process; the library itself is never unloaded,
    // since objects and exceptions of the module may outlive any one command.
    static std::map<QString, std::unique_ptr<CModule>> modules;
    const QString key = QFileInfo(path).absoluteFilePath();
    auto it = modules.find(key);
    if (it == modules.end()) {
        it = modules.emplace(key, std::unique_ptr<CModule>(new CModule(key))).first;
    }
    return *it->second;
}

CModule::CModule(const QString& path) : m_strPath(path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        throw CHostError(QStringLiteral("%1: no such module file").arg(path));
    }
    if (info.isDir()) {
        throw CHostError(QStringLiteral("%1: is a directory, not a module file").arg(path));
    }
    // A name with a slash is opened as it stands, never searched for; every
    // symbol is bound now, so a module missing one fails here, not mid-command.
    m_pHandle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (m_pHandle == nullptr) {
        throw CHostError(QStringLiteral("%1: cannot load the module: %2").arg(path, LoaderError()));
    }
    link_map* map = nullptr;
    const bool known = ::dlinfo(m_pHandle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr &&
                       map->l_name != nullptr && map->l_name[0] != '\0';
    m_strLoadedFile = known ? QFile::decodeName(map->l_name) : path;
    auto entry = [&](const char* name) {
        void* function = ::dlsym(m_pHandle, name);
        if (function == nullptr) {
            throw CHostError(QStringLiteral("%1: the module does not export %2")
                                 .arg(path, QLatin1StringView(name)));
        }
        return function;
    };
    m_pfnCreate = reinterpret_cast<PFN_CreateExtensionObject>(entry("CreateExtensionObject"));
    m_pfnDelete = reinterpret_cast<PFN_DeleteExtensionObject>(entry("DeleteExtensionObject"));
    m_pfnGetDescription = reinterpret_cast<PFN_GetDescription>(entry("GetDescription"));
    m_pfnGetToolbarText = reinterpret_cast<PFN_GetToolbarText>(entry("GetToolbarText"));
    m_pfnGetToolbarBitmap = reinterpret_cast<PFN_GetToolbarBitmap>(entry("GetToolbarBitmap"));
    m_pGetRealURL = ::dlsym(m_pHandle, kGetRealURLSymbol);
    m_pfnGetCopyFilesReport =
        reinterpret_cast<PFN_GetCopyFilesReport>(::dlsym(m_pHandle, "GetCopyFilesReport"));
    m_pfnOpenPropertiesAt =
        reinterpret_cast<PFN_OpenPropertiesAt>(::dlsym(m_pHandle, "OpenPropertiesAt"));
    m_pfnGetButtonRects =
        reinterpret_cast<PFN_GetButtonRects>(::dlsym(m_pHandle, "GetButtonRects"));
}

ExtensionPtr CModule::Create() const {
    ExtensionPtr object(m_pfnCreate(), CExtensionDeleter{this});
    if (!object) {
        throw CHostError(
            QStringLiteral("%1: the module could not create an object").arg(m_strPath));
    }
    return object;
}

QString CModule::ReadText(PFN_GetDescription function) const {
    return ReadBuffer(
        [function](WCHAR* buffer, unsigned int size) { return function(buffer, size); });
}

std::optional<QString> CModule::CopyFilesReport(CPagewrightExtensionInterface& object) const {
    if (m_pfnGetCopyFilesReport == nullptr) {
        return std::nullopt;
    }
    return ReadBuffer([&](WCHAR* buffer, unsigned int size) {
        return m_pfnGetCopyFilesReport(&object, buffer, size);
    });
}

std::optional<bool> CModule::OpenPropertiesAt(CPagewrightExtensionInterface& object, HWND parent,
                                              int page, int button, int group, int link) const {
    if (m_pfnOpenPropertiesAt == nullptr) {
        return std::nullopt;
    }
    return m_pfnOpenPropertiesAt(&object, parent, page, button, group, link) != FALSE;
}

std::optional<QList<RECT>> CModule::ButtonRects(CPagewrightExtensionInterface& object) const {
    if (m_pfnGetButtonRects == nullptr) {
        return std::nullopt;
    }
    // The count may change between the two calls only if the object is
    // drawn meanwhile, which nothing here does.
    QList<RECT> rects(std::max(m_pfnGetButtonRects(&object, nullptr, 0), 0));
    const int filled = m_pfnGetButtonRects(&object, rects.data(), unsigned(rects.size()));
    rects.resize(std::clamp<qsizetype>(filled, 0, rects.size()));
    return rects;
}

QString CModule::ReadBuffer(const std::function<int(WCHAR*, unsigned int)>& function) {
    // The entry point returns the smaller of the text's length and the
    // buffer's size; a full buffer means the text may be longer.
    for (unsigned int size = 64;; size *= 2) {
        std::vector<WCHAR> buffer(size, 0);
        const int length = function(buffer.data(), size);
        if (length < 0) {
            return {};
        }
        if (unsigned(length) < size || size >= (1u << 24)) {
            return QString::fromUtf16(buffer.data(), std::min<qsizetype>(length, size - 1));
        }
    }
}

QString CModule::GetRealURL(CPagewrightExtensionInterface& object, const QString& address) const {
    if (m_pGetRealURL == nullptr) {
        throw CHostError(
            QStringLiteral("%1: the module does not export GetRealURL").arg(m_strPath));
    }
    // A pointer to a non-virtual member is {address, this-adjustment} under
    // the Itanium ABI. The exported class derives from the interface alone,
    // so the object's address needs no adjustment.
    using Member = CString (CPagewrightExtensionInterface::*)(LPCWSTR);
    static_assert(sizeof(Member) == 2 * sizeof(void*));
    struct {
        void* function;
        std::ptrdiff_t adjustment;
    } raw{m_pGetRealURL, 0};
    Member member;
    std::memcpy(&member, &raw, sizeof member);
    return (object.*member)(ToWide(address));
}
