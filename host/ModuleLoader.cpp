/*
 * Loads an extension module at run time and calls its exported functions. Open hands out one
 * CModule per path; its constructor loads the library and resolves the entry points, which the
 * other methods then call through stored pointers. Objects from Create carry a deleter pointing
 * back to their CModule, so they depend on that module staying in Open's map. Texts the module
 * writes into caller buffers go through ReadBuffer. Failures to load, resolve or create are thrown
 * as CHostError.
 */
#include "host/ModuleLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "host/HostError.h"
#include "host/InstallPaths.h"

namespace {

// The Itanium C++ ABI name of CPagewrightExtension::GetRealURL(const char16_t*).
constexpr const char* kGetRealURLSymbol = "_ZN20CPagewrightExtension10GetRealURLEPKDs";

}  // namespace

// The object goes back to the module that created it, not to the host's own delete. A deleter
// without a module does nothing.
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
    // Relative and absolute spellings of a path share one entry, but symbolic links are not
    // resolved, so a link and its target count as two modules.
    const QString key = QFileInfo(path).absoluteFilePath();
    auto it = modules.find(key);
    if (it == modules.end()) {
        // The constructor runs before anything is inserted, so a module that fails to load leaves
        // no entry and a later Open tries again.
        it = modules.emplace(key, std::unique_ptr<CModule>(new CModule(key))).first;
    }
    return *it->second;
}

CModule::CModule(const QString& path) : m_strPath(path), m_library(path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        throw CHostError(QStringLiteral("%1: no such module file").arg(path));
    }
    if (info.isDir()) {
        throw CHostError(QStringLiteral("%1: is a directory, not a module file").arg(path));
    }
    if (!m_library.load()) {
        throw CHostError(
            QStringLiteral("%1: cannot load the module: %2").arg(path, m_library.errorString()));
    }
    // For required entry points only: the first one missing ends construction.
    auto resolve = [&](const char* name) {
        QFunctionPointer function = m_library.resolve(name);
        if (function == nullptr) {
            throw CHostError(QStringLiteral("%1: the module does not export %2")
                                 .arg(path, QLatin1StringView(name)));
        }
        return function;
    };
    m_pfnCreate = reinterpret_cast<PFN_CreateExtensionObject>(resolve("CreateExtensionObject"));
    m_pfnDelete = reinterpret_cast<PFN_DeleteExtensionObject>(resolve("DeleteExtensionObject"));
    m_pfnGetDescription = reinterpret_cast<PFN_GetDescription>(resolve("GetDescription"));
    m_pfnGetToolbarText = reinterpret_cast<PFN_GetToolbarText>(resolve("GetToolbarText"));
    m_pfnGetToolbarBitmap = reinterpret_cast<PFN_GetToolbarBitmap>(resolve("GetToolbarBitmap"));
    // This symbol and the next are optional: a null pointer is kept, and GetRealURL and
    // CopyFilesReport deal with it when called.
    m_pGetRealURL = reinterpret_cast<void*>(m_library.resolve(kGetRealURLSymbol));
    m_pfnGetCopyFilesReport =
        reinterpret_cast<PFN_GetCopyFilesReport>(m_library.resolve("GetCopyFilesReport"));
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

// nullopt means the module has no such entry point; a failed call gives an empty string instead.
std::optional<QString> CModule::CopyFilesReport(CPagewrightExtensionInterface& object) const {
    if (m_pfnGetCopyFilesReport == nullptr) {
        return std::nullopt;
    }
    return ReadBuffer([&](WCHAR* buffer, unsigned int size) {
        return m_pfnGetCopyFilesReport(&object, buffer, size);
    });
}

// Calls the function again with a doubled buffer until the text fits, so it must be repeatable. A
// text of 64 units fills the first buffer and is read again with 128. A negative result gives an
// empty string.
QString CModule::ReadBuffer(const std::function<int(WCHAR*, unsigned int)>& function) {
    // The entry point returns the smaller of the text's length and the
    // buffer's size; a full buffer means the text may be longer.
    for (unsigned int size = 64;; size *= 2) {
        std::vector<WCHAR> buffer(size, 0);
        const int length = function(buffer.data(), size);
        if (length < 0) {
            return {};
        }
        // The size limit ends the loop for a function that always reports a full buffer; the text
        // is then cut to size - 1 units.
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
    // No cast turns a void* into a member pointer, so the bytes are copied; the assertion above
    // keeps both sizes equal.
    std::memcpy(&member, &raw, sizeof member);
    return (object.*member)(ToWide(address));
}
