// Link resolution with publish folders and addresses of any content. The
// input is lines of UTF-8: the first byte gives how many of them are
// publish-folder entries, the remaining lines are link addresses.

#include <cstdint>

#include "core/PagewrightExtension.h"
#include "fuzz/FuzzCheck.h"
#include "output/PublishPaths.h"
#include "output/SafePublishFolder.h"

namespace {

bool IsLowerCase(const QString& text) {
    return text == text.toLower();
}

// A location the publish folder accepts names plain entries only, and
// splitting what it accepted again changes nothing.
void CheckBelowFolder(const QString& relative) {
    const std::optional<QStringList> parts = SplitBelowFolder(relative);
    if (!parts) {
        return;
    }
    for (const QString& part : *parts) {
        FUZZ_CHECK(IsPlainFileName(part));
    }
    FUZZ_CHECK(SplitBelowFolder(QStringLiteral("./") + parts->join(u'/')) == parts);
}

// A file link is published as "./", the subfolder mapped for its extension
// and "/", then the file's name: where the copy of the file is written. Any
// other address, "file://" inside it or not, is published as it is.
void CheckRealUrl(CPagewrightExtension& object, const QString& address) {
    const CString real = object.GetRealURL(ToWide(address));
    if (!IsFileLink(address)) {
        FUZZ_CHECK(real == address);
        return;
    }
    const qsizetype backslash = address.lastIndexOf(u'\\');
    if (backslash < 0) {
        return;  // the platform's own paths have their own rule
    }
    const CString name = address.mid(backslash + 1);
    FUZZ_CHECK(real.endsWith(name));
    FUZZ_CHECK(LinkedFileName(FileLinkPath(address)) == name);
    const CString subFolder = object.GetPublishSubFolder(ToWide(address));
    FUZZ_CHECK(real.startsWith(subFolder.isEmpty() ? QStringLiteral("./")
                                                   : QStringLiteral("./") + subFolder + u'/'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const qsizetype folderCount = data[0] % 16;
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1))
            .split(u'\n');
    QStringList folders = lines.mid(0, folderCount);
    const QStringList addresses = lines.mid(folderCount);

    CPagewrightExtension object;
    object.SetPublishFolders(folders);
    bool matched = false;
    for (const QString& line : addresses) {
        // The host hands zero-terminated text.
        const QString address = FromWide(ToWide(line));
        matched = matched || !FileExtension(address).isEmpty();
        const CString subFolder = object.GetPublishSubFolder(ToWide(address));
        FUZZ_CHECK(!subFolder.contains(u'|'));
        FUZZ_CHECK(IsLowerCase(subFolder));
        CheckRealUrl(object, address);
        CheckBelowFolder(subFolder);
        CheckBelowFolder(address);
        // A plain name is one entry of the folder.
        if (IsPlainFileName(address)) {
            FUZZ_CHECK(SplitBelowFolder(QStringLiteral("./") + address) == QStringList{address});
        }
    }
    // Matching lower-cases the stored entries, once and for all.
    for (const QString& entry : object.m_aPublishFolders) {
        if (matched) {
            FUZZ_CHECK(IsLowerCase(entry));
        }
    }
    FUZZ_CHECK(object.m_aPublishFolders.size() == folders.size());
    return 0;
}
