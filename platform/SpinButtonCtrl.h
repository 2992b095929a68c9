#pragma once
// An up-down control: two arrows that step the integer in its buddy edit box,
// within a range, and the buddy's Up and Down keys doing the same. The buddy
// keeps the value as text, so the dialog's data exchange reads the box.

#include <QPointer>
#include <QWidget>

class QLineEdit;

class CSpinButtonCtrl : public QWidget {
public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);
    ~CSpinButtonCtrl() override;

    // With `alignRight` the control moves onto the buddy's right edge and the
    // buddy narrows by the control's width.
    void SetBuddy(QLineEdit* buddy, bool alignRight);
    QLineEdit* GetBuddy() const { return m_buddy; }
    void SetRange(int lower, int upper);
    int GetLower() const { return m_nLower; }
    int GetUpper() const { return m_nUpper; }
    // The buddy's integer when it holds one within the range, else the last
    // position set or stepped to.
    int GetPos() const;
    void SetPos(int pos);
    // One arrow press: +1 is the up arrow.
    void Step(int direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Clamp(int value) const;

    QPointer<QLineEdit> m_buddy;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
};
