/*
 * Draws a drop-down list of icon names in which the list rows and the closed box's field share one
 * drawing routine. The delegate turns each list row into a COwnerDrawItem, paintEvent does the
 * same for the current item, and both pass it to the virtual DrawItem, so an override changes both
 * places. FillIconNames has to run before SelectIcon can find a name. Since "(None)" takes index
 * 0, an item's table row is its index less one.
 */
#include "controls/IconComboBox.h"
#include "controls/DropDownList.h"

#include <QAbstractItemDelegate>
#include <QListView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "controls/FrameControl.h"
#include "core/IconTable.h"
#include "platform/PainterDeviceContext.h"
#include "platform/TextMeasurer.h"

namespace {

COLORREF ToColorRef(const QColor& color) {
    return RGB(unsigned(color.red()), unsigned(color.green()), unsigned(color.blue()));
}

// A RECT's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
// itself, so the edges are computed from the size: left 0 and width 20 give right 20, not 19.
RECT ToRect(const QRect& rect) {
    return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Hands every list item to the combo box's own DrawItem.
class CIconItemDelegate : public QAbstractItemDelegate {
public:
    // The combo box is also the delegate's parent: setItemDelegate takes no ownership, so the
    // parent link is what frees the delegate, and m_combo stays valid as long as the delegate is
    // in use.
    explicit CIconItemDelegate(CIconComboBox* combo)
        : QAbstractItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->setFont(m_combo->font());
        {
            // The inner block ends the device context's life before restore() puts the view's
            // painter state back.
            CPainterDeviceContext dc(*painter);
            COwnerDrawItem item;
            item.pDC = &dc;
            item.nItemID = index.row();
            item.rcItem = ToRect(option.rect);
            item.bSelected = option.state.testFlag(QStyle::State_Selected);
            item.bFocus = option.state.testFlag(QStyle::State_HasFocus);
            m_combo->DrawItem(item);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Glyph column, name and a little air after it.
        const int width =
            20 + option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 4;
        // The 20 in the width must match the text indent in DrawItem. A name 60 pixels wide asks
        // for 20 + 60 + 4 = 84.
        return QSize(width, m_combo->GetItemHeight(index.row()));
    }

private:
    CIconComboBox* m_combo;
};

}  // namespace

CIconComboBox::CIconComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new CIconItemDelegate(this));
    if (auto* list = qobject_cast<QListView*>(view())) {
        // Fixed item height: the view need not ask each of the 637 items.
        list->setUniformItemSizes(true);
    }
    DropListBelowBox(*this);
    setAccessibleName(QStringLiteral("Icon"));
}

void CIconComboBox::FillIconNames() {
    QStringList names;
    // One more than the table, for the "(None)" item that shifts every icon down by one.
    names.reserve(GetIconCount() + 1);
    names << QStringLiteral("(None)");
    for (int row = 0; row < GetIconCount(); ++row) {
        names << GetIconName(row);
    }
    clear();
    addItems(names);
    // QComboBox makes the first item current when items arrive in an empty box, so the selection
    // is cleared afterwards to leave nothing chosen.
    setCurrentIndex(-1);
}

int CIconComboBox::SelectIcon(const QString& name) {
    // An empty name maps to item 0 only when the list has items; before FillIconNames the search
    // runs on an empty list and gives -1. An index of -1 passed on to setCurrentIndex clears any
    // earlier selection.
    const int index = name.isEmpty() && count() > 0
                          ? 0
                          : findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(index);
    return index;
}

void CIconComboBox::SetItemHeight(int index, int height) {
    // Zero marks a height as not set in both fields, so a height that is not positive is ignored
    // rather than stored.
    if (height <= 0) {
        return;
    }
    if (index == -1) {
        m_nFieldHeight = height;
        // Makes the surrounding layout ask for the size hints again, which take the new field
        // height into account.
        updateGeometry();
    } else {
        m_nItemHeight = height;
        if (auto* list = qobject_cast<QListView*>(view())) {
            // The list treats its items as uniform in size, so a new height shows only after the
            // items are laid out again.
            list->doItemsLayout();
        }
    }
    update();
}

int CIconComboBox::GetItemHeight(int index) const {
    // The field falls back to the height the style gives its edit area; list items fall back to
    // MeasureItem, which a derived class may override.
    if (index == -1) {
        if (m_nFieldHeight > 0) {
            return m_nFieldHeight;
        }
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        return style()
            ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this)
            .height();
    }
    return m_nItemHeight > 0 ? m_nItemHeight : MeasureItem(index);
}

int CIconComboBox::MeasureItem(int) const {
    return kItemHeight;
}

void CIconComboBox::DrawItem(const COwnerDrawItem& item) {
    CDeviceContext& dc = *item.pDC;
    const QPalette& colors = palette();
    const COLORREF back =
        ToColorRef(colors.color(item.bSelected ? QPalette::Highlight : QPalette::Base));
    const COLORREF fore =
        ToColorRef(colors.color(item.bSelected ? QPalette::HighlightedText : QPalette::Text));
    // Transparent mode keeps the text from painting its own background over the fill. The old mode
    // and colour are put back at the end, as the caller owns the device context.
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(fore);
    dc.FillSolidRect(item.rcItem, back);

    if (item.nItemID < 0) {
        // Nothing selected: the empty field only shows whether it has the focus.
        if (item.bFocus) {
            DrawFocusRect(dc, item.rcItem, back);
        }
    } else {
        const QString text = itemText(item.nItemID);
        // Item 0 has no glyph, but its name is still indented like the others so that all names
        // line up.
        if (item.nItemID > 0) {
            // A 14 by 14 cell from 2 to 16 pixels in, which leaves 4 pixels free before the name
            // starts at 20.
            const RECT cell{item.rcItem.left + 2, item.rcItem.top, item.rcItem.left + 16,
                            item.rcItem.top + 14};
            CFontDesc glyphFont;
            glyphFont.face = QStringLiteral("FontAwesome");
            // A negative height asks for the character height instead of the cell height. Ten
            // points at 96 dpi give MulDiv(10, 96, 72) = 13, so -13; at 144 dpi it is -20.
            glyphFont.height = -MulDiv(10, dc.GetVerticalDpi(), 72);
            glyphFont.weight = 400;
            HFONT font = dc.CreateFontIndirect(glyphFont);
            HFONT previous = dc.SelectObject(font);
            dc.DrawText(GetIconGlyphAt(item.nItemID - 1), cell, DT_SINGLELINE | DT_VCENTER);
            // The former font goes back in first, because a font must not be deleted while it is
            // selected into a device context.
            dc.SelectObject(previous);
            dc.DeleteObject(font);
        }
        RECT textRect = item.rcItem;
        textRect.left += 20;
        dc.DrawText(text, textRect, DT_SINGLELINE | DT_VCENTER);
    }
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
}

QSize CIconComboBox::WithFieldHeight(QSize size) const {
    // With no field height set, the style's own size passes through unchanged.
    if (m_nFieldHeight > 0) {
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        size.setHeight(size.height() - field.height() + m_nFieldHeight);
    }
    return size;
}

QSize CIconComboBox::sizeHint() const {
    return WithFieldHeight(QComboBox::sizeHint());
}

QSize CIconComboBox::minimumSizeHint() const {
    return WithFieldHeight(QComboBox::minimumSizeHint());
}

void CIconComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // Text and icon are taken out of the option because DrawItem paints the field's content; the
    // style draws just the frame and the arrow.
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);

    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // Keeps DrawItem, including an overriding one, from painting over the frame and the arrow.
    painter.setClipRect(field);
    CPainterDeviceContext dc(painter);
    COwnerDrawItem item;
    item.pDC = &dc;
    item.nItemID = currentIndex();
    item.rcItem = ToRect(field);
    // The platform shows a focused drop-down list's field selected.
    item.bSelected = hasFocus() && item.nItemID >= 0;
    item.bFocus = hasFocus();
    DrawItem(item);
}
