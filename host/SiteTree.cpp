#include "host/SiteTree.h"

#include <QStringDecoder>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/XmlDocument.h"
#include "host/AddressReading.h"
#include "host/HostError.h"

namespace {

bool NameIs(const QString& name, QLatin1StringView expected) {
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

// Names sorted, each once; a name written twice has its last value.
QStringList SortedAttributeNames(const CXmlElement& element) {
    QStringList names;
    for (qsizetype i = 0; i < element.GetAttributeCount(); ++i) {
        names.append(element.GetAttributeName(i));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Visits every element in document order without recursion, so deeply
// nested text cannot exhaust the stack. `visit(element, level)`.
template <typename Visit>
void WalkTree(CXmlDocument& document, Visit visit) {
    CXmlElement* root = document.GetRoot();
    visit(*root, 0);
    // Holds the path from the root down to the parent of `child`, so its size is the child's
    // level. A root holding a and c, with b inside a, is visited as root 0, a 1, b 2, c 1.
    std::vector<CXmlElement*> stack;
    CXmlElement* child = document.GetFirstChild(root);
    stack.push_back(root);
    while (!stack.empty()) {
        // The element on top has no more children. Once it is popped, the next child of the new
        // top is its following sibling; popping the root empties the stack and ends the walk.
        if (child == nullptr) {
            stack.pop_back();
            if (!stack.empty()) {
                // Only the parent is passed, so the position among the siblings is kept outside
                // this function. A visitor that starts its own child iteration on an element of
                // the current path could disturb the walk.
                child = document.GetNextChild(stack.back());
            }
            continue;
        }
        visit(*child, int(stack.size()));
        stack.push_back(child);
        child = document.GetFirstChild(child);
    }
}

}  // namespace

QString DecodeSiteText(const QByteArray& data) {
    // The mark decides the byte order and is cut off before decoding, so it never reaches the
    // parser as a character. The bytes FF FE 41 00 give "A".
    if (data.startsWith("\xFF\xFE")) {
        return QStringDecoder(QStringDecoder::Utf16LE)(data.mid(2));
    }
    if (data.startsWith("\xFE\xFF")) {
        return QStringDecoder(QStringDecoder::Utf16BE)(data.mid(2));
    }
    if (data.startsWith("\xEF\xBB\xBF")) {
        return QString::fromUtf8(data.mid(3));
    }
    // Bytes that are not valid UTF-8 become replacement characters here; decoding does not fail.
    return QString::fromUtf8(data);
}

QString FormatSiteTree(CXmlDocument& document) {
    QString text;
    CXmlElement* root = document.GetRoot();
    if (root->m_strName.isEmpty() && document.GetFirstChild(root) == nullptr) {
        return text;
    }
    WalkTree(document, [&](CXmlElement& element, int level) {
        text += QString(2 * std::min(level, kMaxIndentLevel), u' ');
        if (level > kMaxIndentLevel) {
            text += QStringLiteral("[level %1] ").arg(level);
        }
        QString line = element.m_strName;
        for (const QString& name : SortedAttributeNames(element)) {
            line += u' ' + name + QStringLiteral("=\"") + element.GetAttribute(name) + u'"';
        }
        // Names come from the file: none may move the cursor or end a line.
        text += OneLine(line) + u'\n';
    });
    return text;
}

CSitePages CSitePages::FromDocument(CXmlDocument& document) {
    CSitePages result;
    // Per level of the path being walked, the nearest page at or above that
    // level (or -1). Each element inherits its parent level's entry, so a page
    // under any number of folders costs no more than one under none.
    std::vector<int> nearest;
    WalkTree(document, [&](CXmlElement& element, int level) {
        nearest.resize(size_t(level) + 1, -1);
        const int parent = level > 0 ? nearest[size_t(level) - 1] : -1;
        nearest[size_t(level)] = parent;
        if (level == 0) {
            return;
        }
        if (NameIs(element.m_strName, QLatin1StringView("bookmark"))) {
            if (parent >= 0) {
                result.m_pages[parent].bookmarks.append(
                    DecodeCharacterReferences(element.GetAttribute(QStringLiteral("name"))));
            }
            return;
        }
        if (!NameIs(element.m_strName, QLatin1StringView("page"))) {
            return;
        }
        const int index = int(result.m_pages.size());
        result.m_pages.append(
            {BrowserReading(element.GetAttribute(QStringLiteral("url"))),
             parent,
             DecodeCharacterReferences(element.GetAttribute(QStringLiteral("name"))),
             {}});
        nearest[size_t(level)] = index;
        if (result.m_nCurrent < 0 && NameIs(element.GetAttribute(QStringLiteral("current_page")),
                                            QLatin1StringView("true"))) {
            result.m_nCurrent = index;
        }
    });
    return result;
}

QString CSitePages::Resolve(const QString& relation) const {
    if (m_nCurrent < 0) {
        return {};
    }
    int target = -1;
    if (NameIs(relation, QLatin1StringView("next"))) {
        target = m_nCurrent + 1 < m_pages.size() ? m_nCurrent + 1 : -1;
    } else if (NameIs(relation, QLatin1StringView("previous"))) {
        target = m_nCurrent - 1;
    } else if (NameIs(relation, QLatin1StringView("parent"))) {
        target = m_pages[m_nCurrent].parent;
    } else if (NameIs(relation, QLatin1StringView("child"))) {
        for (int i = m_nCurrent + 1; i < m_pages.size() && target < 0; ++i) {
            if (m_pages[i].parent == m_nCurrent) {
                target = i;
            }
        }
    }
    if (target < 0) {
        return {};
    }
    const QString address = AddressOfUrl(m_pages[target].url);
    return RunsScript(address) ? QString() : address;
}

QString ResolveHostLink(const QString& url, const CSitePages* pages) {
    static const QLatin1StringView kScheme("smartlink://");
    if (!url.startsWith(kScheme, Qt::CaseInsensitive)) {
        return url;
    }
    const QString keyword = url.mid(kScheme.size());
    static const std::pair<QLatin1StringView, QLatin1StringView> kActions[] = {
        {QLatin1StringView("print"), QLatin1StringView("javascript:window.print()")},
        {QLatin1StringView("back"), QLatin1StringView("javascript:history.back()")},
        {QLatin1StringView("reload"), QLatin1StringView("javascript:location.reload()")},
        {QLatin1StringView("close"), QLatin1StringView("javascript:window.close()")},
    };
    for (const auto& [name, action] : kActions) {
        if (NameIs(keyword, name)) {
            return action;
        }
    }
    if (pages != nullptr) {
        const QString address = pages->Resolve(keyword);
        // A page without a url counts as not found, and the link keeps its stored form.
        if (!address.isEmpty()) {
            return address;
        }
    }
    return url;
}
