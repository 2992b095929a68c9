#pragma once
// What a top-level button is published as. The links of its first group
// alone decide; the other groups only fill the drop-down panel. The markup
// writes this form, and the preview and the project checks draw and measure
// the same one, so a caret appears exactly where a visitor will see one.

#include "core/MenuItem.h"

enum class EButtonForm {
    kPlaceholder,  // no link: an anchor to "#"
    kDirectLink,   // one link: the button links straight to it
    kDropdown,     // more: a caret and a panel of all the groups
};

inline EButtonForm ButtonForm(const CMenuItem& button) {
    const qsizetype links = button.m_aItems.isEmpty() ? 0 : button.m_aItems.first().m_aItems.size();
    if (links > 1) {
        return EButtonForm::kDropdown;
    }
    return links == 1 ? EButtonForm::kDirectLink : EButtonForm::kPlaceholder;
}

inline bool IsDropdown(const CMenuItem& button) {
    return ButtonForm(button) == EButtonForm::kDropdown;
}
