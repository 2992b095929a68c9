#include "host/lint/ProjectLinter.h"

#include <QHash>
#include <algorithm>
#include <limits>

#include "core/ButtonForm.h"
#include "core/IconTable.h"
#include "host/SiteTree.h"
#include "host/lint/LintSite.h"
#include "host/lint/LintText.h"
#include "host/publish/SiteAddresses.h"
#include "platform/WideTextToInt.h"

namespace {

// The index is 0-based and the text shown is 1-based: index 1 with the text SERVICES gives button
// 2 "SERVICES".
QString Numbered(const char* kind, qsizetype index, const QString& text) {
    QString where = QStringLiteral("%1 %2").arg(QLatin1StringView(kind)).arg(index + 1);
    if (!text.isEmpty()) {
        where += u' ' + Quoted(text);
    }
    return where;
}

// Groups are known by their headers in the button dialog; only a group
// without one needs its number.
QString GroupName(qsizetype index, const CMenuItem& group) {
    return group.m_strText.isEmpty() ? QStringLiteral("group %1").arg(index + 1)
                                     : QStringLiteral("group ") + Quoted(group.m_strText);
}

// The layouts the button dialog stores: empty (read as 0) or "0" to "4".
bool IsKnownLayout(const QString& text) {
    if (text.isEmpty()) {
        return true;
    }
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
        // The cap keeps a long run of digits from overflowing: "12345" goes 1, 12, 123, 1000, 1000
        // and is refused. Leading zeros do no harm, so "004" counts as 4.
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), 1000);
    }
    return value <= 4;
}

// Looked up as the object looks it up: the last entry with exactly this key.
const QString* FindBreakpointEntry(const CStoredBlock& project, const QString& key) {
    const QString* value = nullptr;
    for (const auto& [entryKey, entryValue] : project.m_mapBreakpointData) {
        if (entryKey == key) {
            value = &entryValue;
        }
    }
    return value;
}

// Dividers publish no anchor; a group of nothing else has no address.
bool AllAddressesEmpty(const CMenuItem& group) {
    bool anyLink = false;
    for (const CMenuItem& link : group.m_aItems) {
        if (link.m_strText == u"---") {
            continue;
        }
        if (!link.m_strURL.trimmed().isEmpty()) {
            return false;
        }
        anyLink = true;
    }
    // False for a group without links as well, which CheckMenu reports separately.
    return anyLink;
}

}  // namespace

int BreakpointSizeField(const QString& value, int n) {
    // Fields are separated by bars and counted from 0: field 1 of "10|12" is "12". For a field
    // that is missing, value() yields an empty view instead of reading past the list.
    return WideTextToInt(QStringView(value).split(u'|').value(n));
}

QList<CLintWidthRange> CProjectLinter::WidthRanges() const {
    QList<int> breakpoints =
        m_options.breakpoints ? *m_options.breakpoints : StoredBreakpointWidths(m_project);
    // Widest first, which the range limits below depend on. unique() drops only neighbouring
    // duplicates, so the sort has to come before it.
    std::sort(breakpoints.begin(), breakpoints.end(), std::greater<>());
    breakpoints.erase(std::unique(breakpoints.begin(), breakpoints.end()), breakpoints.end());

    // The page's own sizes are those filed under -1, which the host loads
    // before asking for the style sheet; each breakpoint's sheet overrides
    // them below its width, a size of 0 falling back to the page's.
    CLintSizes page{m_project.m_nFontSize, m_project.m_nHeaderSize};
    if (const QString* entry = FindBreakpointEntry(m_project, QStringLiteral("-1"))) {
        // Unlike a breakpoint's entry, this one replaces both sizes as they are, a 0 included.
        page = {BreakpointSizeField(*entry, 0), BreakpointSizeField(*entry, 1)};
    }
    QList<CLintWidthRange> ranges;
    // With breakpoints 992 and 768 the page's own sizes hold from 993 up, those of 992 from 769 to
    // 992, and those of 768 from 0 to 768. Without breakpoints they hold from 0. The sum is done
    // in 64 bits so that the largest int does not overflow.
    ranges.append({-1, breakpoints.isEmpty() ? 0 : qint64(breakpoints.first()) + 1,
                   std::numeric_limits<qint64>::max(), page});
    for (qsizetype i = 0; i < breakpoints.size(); ++i) {
        CLintSizes sizes = page;
        if (const QString* entry =
                FindBreakpointEntry(m_project, QString::number(breakpoints[i]))) {
            const int font = BreakpointSizeField(*entry, 0);
            const int header = BreakpointSizeField(*entry, 1);
            // The two sizes fall back separately: "0|14" on a page with 10 and 12 gives 10 and 14.
            sizes = {font != 0 ? font : page.fontSize, header != 0 ? header : page.headerSize};
        }
        const qint64 narrowest = i + 1 < breakpoints.size() ? qint64(breakpoints[i + 1]) + 1 : 0;
        ranges.append({breakpoints[i], narrowest, breakpoints[i], sizes});
    }
    return ranges;
}

CLintReport CProjectLinter::Run() {
    m_report = {};
    CheckContrast();
    CheckValues();
    CheckFold();
    CheckMobileTitle();
    CheckMenu();
    CheckActivePages();
    CheckWidth();
    return m_report;
}

void CProjectLinter::CheckMenu() {
    const auto checkIcon = [this](const CMenuItem& item, const CAt& at) {
        // An empty glyph is how the table's lookup shows that it has no such icon.
        if (!item.m_strIcon.isEmpty() && GetIconGlyph(item.m_strIcon).isEmpty()) {
            Warn(
                at, "structure",
                QStringLiteral("the icon %1 is not in the icon table").arg(Quoted(item.m_strIcon)));
        }
    };
    constexpr auto kGeneral = CLintPlace::EPage::kGeneral;
    // The index of the first button with each text. Later duplicates are not inserted, so a third
    // one also points to the first. Texts are compared exactly, blanks and case included.
    QHash<QString, qsizetype> firstWithText;
    const CMenuItemArray& buttons = m_project.m_aButtons;
    for (qsizetype b = 0; b < buttons.size(); ++b) {
        const CMenuItem& button = buttons[b];
        // The text of the place counts from 1, the indexes beside it from 0; group and link stay
        // at -1 for a finding about the button itself.
        const CAt buttonAt{Numbered("button", b, button.m_strText), {kGeneral, int(b)}};
        if (button.m_strText.trimmed().isEmpty()) {
            // The name check reports it.
        } else if (const auto seen = firstWithText.constFind(button.m_strText);
                   seen != firstWithText.constEnd()) {
            Warn(buttonAt, "structure",
                 QStringLiteral("the same text as button %1").arg(*seen + 1));
        } else {
            firstWithText.insert(button.m_strText, b);
        }
        // For a button, m_strURL holds the layout and not an address.
        if (!IsKnownLayout(button.m_strURL)) {
            Warn(buttonAt, "structure",
                 QStringLiteral("the stored layout %1 is not one of 0 to 4")
                     .arg(Quoted(button.m_strURL)));
        }
        checkIcon(button, buttonAt);
        CheckPublishedButton(button, buttonAt);
        // Only a panel publishes the groups' headers and the links' texts,
        // verbatim.
        const bool panel = IsDropdown(button);
        // Groups and links are walked even when the button publishes no panel: the structure, icon
        // and address checks still apply, and only the markup and name checks depend on it.
        for (qsizetype g = 0; g < button.m_aItems.size(); ++g) {
            const CMenuItem& group = button.m_aItems[g];
            const CAt groupAt{buttonAt.where + QStringLiteral(" > ") + GroupName(g, group),
                              {kGeneral, int(b), int(g)}};
            if (group.m_aItems.isEmpty()) {
                Warn(groupAt, "structure", QStringLiteral("the group has no links"));
            } else if (AllAddressesEmpty(group)) {
                Warn(groupAt, "empty-link",
                     QStringLiteral("every link of the group has an empty address"));
            }
            checkIcon(group, groupAt);
            if (panel) {
                // The last argument tells the markup check that spaces in a header become
                // non-breaking ones; the links' texts below leave it at its default.
                CheckMarkup(group.m_strText, groupAt, "header", true);
            }
            for (qsizetype l = 0; l < group.m_aItems.size(); ++l) {
                const CMenuItem& link = group.m_aItems[l];
                const CAt linkAt{
                    groupAt.where + QStringLiteral(" > ") + Numbered("link", l, link.m_strText),
                    {kGeneral, int(b), int(g), int(l)}};
                checkIcon(link, linkAt);
                // A link whose text is exactly "---" is a divider and is not checked for markup or
                // a name, though CheckLink still receives it.
                if (panel && link.m_strText != u"---") {
                    CheckMarkup(link.m_strText, linkAt, "text");
                    CheckName(link, linkAt, "link");
                }
                CheckLink(link, linkAt);
            }
        }
    }
}

// Publishing marks one button active on each page: the first whose links
// lead there. A page that later buttons lead to as well is named at the
// second of them, the first one the visitor will not see marked.
void CProjectLinter::CheckActivePages() {
    if (m_options.site == nullptr) {
        return;
    }
    CSitePages pages = m_options.site->Pages();
    const CSiteAddresses addresses(pages);
    const CMenuItemArray& buttons = m_project.m_aButtons;
    QList<QStringList> buttonLinks;
    for (const CMenuItem& button : buttons) {
        QStringList links;
        for (const CMenuItem& group : button.m_aItems) {
            for (const CMenuItem& link : group.m_aItems) {
                links.append(link.m_strURL);
            }
        }
        buttonLinks.append(links);
    }
    for (int index = 0; index < int(pages.Pages().size()); ++index) {
        const QString place = addresses.PlaceOf(index);
        if (place.isEmpty() || addresses.PageOf(place) != index) {
            continue;  // not published, or published as an earlier page of that url
        }
        pages.SetCurrent(index);  // the special links as seen from the page
        QStringList names;
        QList<int> leading;
        for (int b = 0; b < int(buttons.size()); ++b) {
            if (addresses.LeadsTo(buttonLinks[b], index, pages)) {
                leading.append(b);
                names.append(QStringLiteral("%1 %2").arg(b + 1).arg(Quoted(buttons[b].m_strText)));
            }
        }
        if (leading.size() < 2) {
            continue;
        }
        const QString last = names.takeLast();
        const CSitePage& page = pages.Pages()[index];
        const int second = leading[1];
        Warn({Numbered("button", second, buttons[second].m_strText),
              {CLintPlace::EPage::kGeneral, second}},
             "structure",
             QStringLiteral("buttons %1 and %2 lead to the page %3 (%4); only the first is shown "
                            "active on it")
                 .arg(names.join(QStringLiteral(", ")), last, Quoted(page.name), page.url));
    }
}
