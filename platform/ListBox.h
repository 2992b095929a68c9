#pragma once
// A list box that, like the platform's, reports a selection change only when
// the user makes it (mouse or keyboard), never when code selects a line.

#include <QListWidget>

class CListBox : public QListWidget {
public:
    explicit CListBox(QWidget* parent = nullptr);

    int GetCount() const { return count(); }
    int GetCurSel() const;      // -1 for none
    void SetCurSel(int index);  // -1 clears the selection
    int AddString(const QString& text);
    int InsertString(int index, const QString& text);  // -1 appends
    void DeleteString(int index);
    QString GetText(int index) const;

    // Whether a change now comes from the user's input.
    bool InUserInput() const { return m_nUserInput > 0; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_nUserInput = 0;
};
