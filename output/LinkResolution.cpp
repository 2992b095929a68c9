// Link enumeration for the host, and the published form of file links.

#include <QVarLengthArray>
#include <cstdint>
#include <functional>

#include "core/PagewrightExtension.h"
#include "output/PublishPaths.h"

namespace {

// True when `item` is an element of `items` itself, not a stale pointer into
// a buffer the array no longer owns.
bool IsElementOf(const CMenuItemArray& items, const CMenuItem* item) {
    if (items.isEmpty()) {
        return false;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(items.constData());
    const auto address = reinterpret_cast<std::uintptr_t>(item);
    return address >= begin && address < begin + sizeof(CMenuItem) * std::size_t(items.size()) &&
           (address - begin) % sizeof(CMenuItem) == 0;
}

// The indexed record `index` may be used only while every array on its path
// still owns the buffer it was indexed in and shares it with no copy; writing
// through a pointer into a shared buffer would change the copy too. Checked
// from the top down, so only memory already proven live is looked at.
bool IsIndexEntryCurrent(const CMenuItemArray& buttons, const std::vector<CMenuItem*>& index,
                         const std::vector<int>& parents, int entry) {
    QVarLengthArray<int, 8> path;
    for (int e = entry; e >= 0; e = parents[std::size_t(e)]) {
        path.append(e);
    }
    const CMenuItemArray* items = &buttons;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const CMenuItem* item = index[std::size_t(path[i])];
        if (!items->isDetached() || !IsElementOf(*items, item)) {
            return false;
        }
        items = &item->m_aItems;
    }
    return true;
}

}  // namespace

void CPagewrightExtension::MenuChanged() {
    m_bUrlIndexValid = false;
    m_urlIndex.clear();
    m_urlParent.clear();
}

const std::vector<CMenuItem*>& CPagewrightExtension::UrlIndex() {
    if (m_bUrlIndexValid) {
        return m_urlIndex;
    }
    m_urlIndex.clear();
    m_urlParent.clear();
    // Pre-order with an explicit stack: imported menus may nest deeply.
    // Non-const access detaches every array, so the pointers are our own.
    struct Frame {
        CMenuItemArray* items;
        qsizetype next;
        int parent;
    };
    std::vector<Frame> stack{{&m_aButtons, 0, -1}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.items->size()) {
            stack.pop_back();
            continue;
        }
        CMenuItem& item = (*frame.items)[frame.next++];
        const int number = int(m_urlIndex.size());
        m_urlIndex.push_back(&item);
        m_urlParent.push_back(frame.parent);
        if (!item.m_aItems.isEmpty()) {
            stack.push_back({&item.m_aItems, 0, number});
        }
    }
    m_bUrlIndexValid = true;
    return m_urlIndex;
}

bool CPagewrightExtension::UrlIndexAgrees() const {
    if (!m_bUrlIndexValid) {
        return false;
    }
    // The same pre-order as UrlIndex(), read-only so nothing detaches.
    struct Frame {
        const CMenuItemArray* items;
        qsizetype next;
        int parent;
    };
    std::vector<Frame> stack{{&m_aButtons, 0, -1}};
    std::size_t number = 0;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.items->size()) {
            stack.pop_back();
            continue;
        }
        if (frame.next == 0 && !frame.items->isDetached()) {
            return false;
        }
        const CMenuItem& item = frame.items->at(frame.next++);
        if (number >= m_urlIndex.size() || m_urlIndex[number] != &item ||
            m_urlParent[number] != frame.parent) {
            return false;
        }
        const int parent = int(number++);
        if (!item.m_aItems.isEmpty()) {
            stack.push_back({&item.m_aItems, 0, parent});
        }
    }
    return number == m_urlIndex.size();
}

// The menu may have been changed in place without MenuChanged(), so the
// count is never taken on trust: the index is either built now or checked
// record by record against the menu, one walk either way. The host asks for
// the count once before it walks every number, and that walk then reads a
// current index.
int CPagewrightExtension::GetURLCount() {
    if (m_bUrlIndexValid && !UrlIndexAgrees()) {
        MenuChanged();
    }
    return int(UrlIndex().size());
}

int CPagewrightExtension::GetURLCountMenu(CMenuItem* item) {
    if (item == nullptr) {
        return 0;
    }
    // Every descendant once: children plus their own descendants.
    int count = 0;
    std::vector<const CMenuItem*> pending{item};
    while (!pending.empty()) {
        const CMenuItem* current = pending.back();
        pending.pop_back();
        count += int(current->m_aItems.size());
        for (const CMenuItem& child : current->m_aItems) {
            if (!child.m_aItems.isEmpty()) {
                pending.push_back(&child);
            }
        }
    }
    return count;
}

CMenuItem* CPagewrightExtension::GetMenuItem(int index, int& counter, CMenuItem* parent) {
    CMenuItemArray& items = parent ? parent->m_aItems : m_aButtons;
    for (qsizetype i = 0; i < items.size(); ++i) {
        CMenuItem* item = &items[i];
        if (++counter == index) {
            return item;
        }
        if (CMenuItem* found = GetMenuItem(index, counter, item)) {
            return found;
        }
    }
    return nullptr;
}

CMenuItem* CPagewrightExtension::UrlRecord(int index) {
    if (index < 0) {
        return nullptr;
    }
    const bool cached = m_bUrlIndexValid;
    const std::vector<CMenuItem*>* records = &UrlIndex();
    // A cached index may predate a change made in place: a number past its
    // end may have been appended since, and a record on a reshaped path is
    // no longer the one numbered. A fresh index is right by construction.
    if (cached && (std::size_t(index) >= records->size() ||
                   !IsIndexEntryCurrent(m_aButtons, m_urlIndex, m_urlParent, index))) {
        MenuChanged();
        records = &UrlIndex();
    }
    return std::size_t(index) < records->size() ? (*records)[std::size_t(index)] : nullptr;
}

CString CPagewrightExtension::GetURL(int index) {
    const CMenuItem* record = UrlRecord(index);
    return record ? record->m_strURL : CString();
}

void CPagewrightExtension::SetURL(int index, LPCWSTR url) {
    // Only a text changes, not the shape: the index stays valid.
    if (CMenuItem* record = UrlRecord(index)) {
        record->m_strURL = FromWide(url);
    }
}

CString CPagewrightExtension::GetRealURL(LPCWSTR address) {
    CString url = FromWide(address);
    // Only an address that begins with the scheme is a file link; one that
    // holds "file://" in its query or fragment is a web address.
    if (!IsFileLink(url)) {
        return url;
    }
    qsizetype last = url.lastIndexOf(u'\\');
    if (last < 0) {
        // An absolute POSIX path ("file:///home/me/a.pdf") splits at its last "/".
        if (!FileLinkPath(url).startsWith(u'/')) {
            return url;
        }
        last = url.lastIndexOf(u'/');
    }
    const CString prefix = url.left(last + 1);
    CString replacement = QStringLiteral("./");
    const CString subFolder = GetPublishSubFolder(address);
    if (!subFolder.isEmpty()) {
        replacement += subFolder;
        replacement += u'/';
    }
    url.replace(prefix, replacement);
    return url;
}

CString CPagewrightExtension::GetPublishSubFolder(LPCWSTR path) {
    CString extension = FileExtension(FromWide(path));
    if (extension.isEmpty()) {
        return {};
    }
    extension = extension.toLower();
    extension.remove(u'.');
    CString result;
    for (CString& entry : m_aPublishFolders) {
        entry = entry.toLower();
        const qsizetype bar = entry.indexOf(u'|');
        if (bar < 0 || QStringView(entry).left(bar) != extension) {
            continue;
        }
        const qsizetype second = entry.indexOf(u'|', bar + 1);
        result = second < 0 ? entry.mid(bar + 1) : entry.mid(bar + 1, second - bar - 1);
    }
    return result;
}
