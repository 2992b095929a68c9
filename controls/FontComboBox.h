#pragma once
// The font picker: a sorted drop-down list of the installed font faces.
// The dialog that puts it in place of its template control calls Fill()
// then, before it selects the stored face; a picker shown without that
// fills itself on its first show.

#include <QComboBox>
#include <QStringList>

class CFontComboBox : public QComboBox {
public:
    explicit CFontComboBox(QWidget* parent = nullptr);

    // Replaces the items with the installed faces.
    void Fill();
    bool IsFilled() const { return m_bFilled; }

    // The list's items for these face names: faces beginning with "@" (the
    // vertical variants of East Asian faces) left out, the rest in the
    // list's sort order (without regard to case).
    static QStringList ListedFaces(const QStringList& faces);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_bFilled = false;
};
