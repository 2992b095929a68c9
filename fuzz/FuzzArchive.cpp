// Archive blocks of any content: loading either succeeds or leaves the fresh
// object exactly as it was; whatever loads stores to a block that loads back
// to the same bytes; and every text the host asks for at publish time can be
// produced from it.

#include <cstdint>
#include <functional>

#include "core/PagewrightExtension.h"
#include "fuzz/FuzzCheck.h"
#include "output/PublishPaths.h"
#include "platform/Archive.h"
#include "tests/core/ArchiveTestUtil.h"

namespace {

// The bytes the load consumed, or -1 when it was refused.
qsizetype Load(CPagewrightExtension& object, QByteArray& bytes) {
    CArchive ar(&bytes, CArchive::load);
    try {
        object.Serialize(ar);
    } catch (const CArchiveException& e) {
        FUZZ_CHECK(e.Offset() >= 0 && e.Offset() <= bytes.size());
        return -1;
    }
    return ar.Position();
}

void Publish(CPagewrightExtension& object) {
    // What a host walking the links does, rewriting each through the
    // object's own file-link mapping.
    QStringList folders{QStringLiteral("pdf|files"), QStringLiteral("js|scripts"),
                        QStringLiteral("jpg|images")};
    object.SetPublishFolders(folders);
    // Every record is numbered, depth first, buttons and groups included.
    QStringList walked;
    const std::function<void(const CMenuItemArray&)> walk = [&](const CMenuItemArray& items) {
        for (const CMenuItem& item : items) {
            walked.append(item.m_strURL);
            walk(item.m_aItems);
        }
    };
    walk(object.m_aButtons);
    const int count = object.GetURLCount();
    FUZZ_CHECK(count == walked.size());
    FUZZ_CHECK(object.GetURL(-1).isEmpty());
    FUZZ_CHECK(object.GetURL(count).isEmpty());
    for (int i = 0; i < count; ++i) {
        FUZZ_CHECK(object.GetURL(i) == walked[i]);
        // The host passes zero-terminated text: a stored NUL ends it.
        const CString url = FromWide(ToWide(object.GetURL(i)));
        const CString real = object.GetRealURL(ToWide(url));
        if (!IsFileLink(url)) {
            FUZZ_CHECK(real == url);
        } else if (url.lastIndexOf(u'\\') > 0) {
            FUZZ_CHECK(real.startsWith(u"./"));
        }
    }
    if (count > 0) {
        object.SetURL(count - 1, u"file://C:\\Docs\\a.pdf");
        FUZZ_CHECK(object.GetURL(count - 1) == QStringLiteral("file://C:\\Docs\\a.pdf"));
    }
    FUZZ_CHECK(object.GetURLCount() == count);

    (void)object.GetHtml(u"");
    (void)object.GetCSS();
    (void)object.GetHeaderHtml();
    (void)object.GetDocumentReadyScript();
    QStringList resources;
    object.IncludeResource(resources);
    QStringList fonts;
    object.IncludeFonts(fonts);

    // Every breakpoint the block filed sizes under, then one it did not.
    const QList<CString> keys = object.m_mapBreakpointData.keys();
    for (const CString& key : keys) {
        const int breakpoint = key.toInt();
        object.LoadBreakpointData(breakpoint, 0);
        (void)object.GetBreakPointCSS(0, 0, breakpoint, 0);
    }
    object.LoadBreakpointData(12345, 0);
    (void)object.GetBreakPointCSS(0, 0, 12345, 0);
    (void)object.GetCSS();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const QByteArray freshBlock = [] {
        CPagewrightExtension fresh;
        return StoreBlock(fresh);
    }();

    QByteArray input = FuzzBytes(data, size);
    CPagewrightExtension object;
    const qsizetype consumed = Load(object, input);
    QByteArray stored = StoreBlock(object);
    if (consumed < 0) {
        // A refused block changes nothing.
        FUZZ_CHECK(stored == freshBlock);
        return 0;
    }
    FUZZ_CHECK(consumed <= input.size());

    // What loaded stores canonically: loading that again gives the same bytes.
    CPagewrightExtension again;
    FUZZ_CHECK(Load(again, stored) == stored.size());
    FUZZ_CHECK(StoreBlock(again) == stored);

    Publish(object);
    return 0;
}
