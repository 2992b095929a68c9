// Button Properties on the default menu's buttons: the first as it opens,
// and the second opened at a group, as a finding of the audit opens it.

#include "core/PagewrightExtension.h"
#include "editor/ButtonPropertiesDlg.h"
#include "host/gallery/GalleryViews.h"

namespace {

// A link as the start node would open its dialog over this one: a group
// only, so that rendering never runs a dialog.
QImage RenderButton(int index, int startGroup) {
    const CPagewrightExtension object;
    const CMenuItem& button = object.m_aButtons.value(index);
    CButtonPropertiesDlg dialog;
    dialog.m_strText = button.m_strText;
    dialog.m_nLayout = button.m_strURL.toInt();
    dialog.m_strIcon = button.m_strIcon;
    dialog.m_bActive = button.m_bActive;
    dialog.m_aItems = button.m_aItems;
    dialog.m_nStartGroup = startGroup;
    if (!dialog.Create()) {
        return QImage();
    }
    dialog.OnInitDialog();
    return GrabWidget(dialog);
}

}  // namespace

QList<CGalleryView> ButtonPropertiesGalleryViews() {
    return {{QStringLiteral("button-properties-about"), [] { return RenderButton(0, -1); }},
            {QStringLiteral("button-properties-at-group"), [] { return RenderButton(1, 2); }}};
}
