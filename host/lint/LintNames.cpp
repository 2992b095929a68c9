// The checks of what the menu publishes: a button's form, the markup typed
// into the texts published verbatim, and the name a screen reader announces.

#include "core/ButtonForm.h"
#include "host/lint/InlineMarkup.h"
#include "host/lint/LintText.h"
#include "host/lint/ProjectLinter.h"

void CProjectLinter::CheckPublishedButton(const CMenuItem& button, const CAt& at) {
    // The button's own text is published encoded: markup in it is text.
    CheckName(button, at, "button");
    if (ButtonForm(button) == EButtonForm::kPlaceholder) {
        Warn(at, "empty-link",
             button.m_aItems.isEmpty()
                 ? QStringLiteral("the button has no groups: it is published as a link to \"#\", "
                                  "which leads nowhere")
                 : QStringLiteral("the button's first group has no links: it is published as a "
                                  "link to \"#\", which leads nowhere"));
    }
}

void CProjectLinter::CheckName(const CMenuItem& item, const CAt& at, const char* noun) {
    if (!TextWithoutMarkup(item.m_strText).trimmed().isEmpty()) {
        return;
    }
    if (item.m_strIcon.isEmpty()) {
        Fail(at, "name",
             QStringLiteral("the %1 has no text and no icon: a screen reader announces \"link\" "
                            "and nothing else")
                 .arg(QLatin1StringView(noun)));
    } else {
        Warn(at, "name",
             QStringLiteral("the %1 shows only its icon, which has no accessible name: give it a "
                            "text")
                 .arg(QLatin1StringView(noun)));
    }
}

void CProjectLinter::CheckMarkup(const QString& text, const CAt& at, const char* what,
                                 bool spacesBecomeNbsp) {
    const QString fault = InlineMarkupFault(text, {spacesBecomeNbsp});
    if (!fault.isEmpty()) {
        Fail(at, "markup",
             QStringLiteral("the %1 is published as markup, and %2")
                 .arg(QLatin1StringView(what), fault));
    }
}

void CProjectLinter::CheckMobileTitle() {
    const QString& title = m_project.m_strMobileTitle;
    const CAt at = OnStylePage(QStringLiteral("style: mobile menu"));
    // Published verbatim in the collapsed bar's paragraph, and encoded as
    // the toggle button's title and label, its only name.
    CheckMarkup(title, at, "title");
    const int toggle = m_project.m_nMobileIconPos;
    if ((toggle == 0 || toggle == 1) && title.trimmed().isEmpty()) {
        Fail(at, "name",
             QStringLiteral("the title is empty: the toggle button it names has no accessible "
                            "name"));
    }
}
