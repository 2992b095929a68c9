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

// A location the publish folder accepts never climbs out of it.
void CheckBelowFolder(const QString& relative) {
    const std::optional<QStringList> parts = SplitBelowFolder(relative);
    if (!parts) {
        return;
    }
    for (const QString& part : *parts) {
        FUZZ_CHECK(IsPlainFileName(part));
        FUZZ_CHECK(part != u".." && part != u"." && !part.isEmpty());
        FUZZ_CHECK(!part.contains(u'/') && !part.contains(u'\\') && !part.contains(QChar(0)));
    }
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
        const CString real = object.GetRealURL(ToWide(address));
        if (!address.contains(u"file://")) {
            FUZZ_CHECK(real == address);
        }
        (void)LinkedFileName(address);
        CheckBelowFolder(subFolder);
        CheckBelowFolder(address);
        if (IsPlainFileName(address)) {
            FUZZ_CHECK(address != u"." && address != u".." && !address.contains(u'/') &&
                       !address.contains(u'\\'));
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
