/*
 * Turns clicks on the widget's two halves, and Up and Down keys caught by an event filter on the
 * buddy, into calls to Step. Step starts from the number in the buddy's text, moves it by one and
 * hands it to SetPos, which clamps it, stores it in m_nPos and writes it back as text. The text
 * therefore comes first, and m_nPos stands in when it holds no usable number.
 */
#include "platform/SpinButtonCtrl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent) : QWidget(parent) {
    // Clicking an arrow leaves the keyboard focus where it was, so the user can go on typing in
    // the buddy.
    setFocusPolicy(Qt::NoFocus);
}

CSpinButtonCtrl::~CSpinButtonCtrl() {
    if (m_buddy) {
        m_buddy->removeEventFilter(this);
    }
}

void CSpinButtonCtrl::SetBuddy(QLineEdit* buddy, bool alignRight) {
    if (m_buddy) {
        m_buddy->removeEventFilter(this);
    }
    m_buddy = buddy;
    if (!buddy) {
        return;
    }
    buddy->installEventFilter(this);
    if (alignRight) {
        // Works from the buddy's geometry at this moment, so the buddy must be placed first. A
        // buddy at x 10, 100 wide, with a control 16 wide: right() is 109, the control starts at
        // 94 and the buddy keeps 84 pixels.
        const QRect box = buddy->geometry();
        const int w = std::min(width(), box.width());
        setGeometry(box.right() + 1 - w, box.top(), w, box.height());
        buddy->setGeometry(box.left(), box.top(), box.width() - w, box.height());
    }
}

void CSpinButtonCtrl::SetRange(int lower, int upper) {
    m_nLower = lower;
    m_nUpper = upper;
    // Only the stored position is clamped; the buddy's text stays as it is until the next SetPos
    // or Step.
    m_nPos = Clamp(m_nPos);
}

int CSpinButtonCtrl::Clamp(int value) const {
    // std::clamp needs its bounds in order, so a reversed range is sorted first.
    return std::clamp(value, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
}

int CSpinButtonCtrl::GetPos() const {
    if (m_buddy) {
        bool ok = false;
        const int value = m_buddy->text().trimmed().toInt(&ok);
        if (ok && value == Clamp(value)) {
            return value;
        }
    }
    return m_nPos;
}

void CSpinButtonCtrl::SetPos(int pos) {
    m_nPos = Clamp(pos);
    if (m_buddy) {
        // A plain integer, without thousands separators.
        m_buddy->setText(QString::number(m_nPos));
    }
}

void CSpinButtonCtrl::Step(int direction) {
    int current = m_nPos;
    if (m_buddy) {
        bool ok = false;
        const int value = m_buddy->text().trimmed().toInt(&ok);
        if (ok) {
            current = value;
        }
    }
    // A reversed range (lower above upper) turns the arrows round.
    const int step = m_nLower <= m_nUpper ? direction : -direction;
    // 64 bits, because the text may hold INT_MAX. Text outside the range is pulled in: 500 in a
    // range of 0 to 100 becomes 100 with either arrow.
    const qint64 next = qint64(current) + step;
    SetPos(
        int(std::clamp<qint64>(next, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper))));
}

void CSpinButtonCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int half = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(2, 1, -2, -1);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &painter, this);
    }
}

void CSpinButtonCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        Step(event->position().y() < height() / 2.0 ? 1 : -1);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool CSpinButtonCtrl::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a buddy being destroyed still sends events through
    // here, when it is no longer a QLineEdit to compare with.
    if (event->type() == QEvent::KeyPress && watched == m_buddy && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
