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

    // A stored face that is not installed still gets an entry, in its sorted
    // place and marked, so the box shows what the project holds; returns the
    // entry's index. Filling the list again drops it.
    int AddMissingFace(const QString& face);
    // The face an entry stands for: its text, or a missing face's name.
    QString FaceAt(int index) const;

    // The marked text of a missing face's entry, given the family the
    // platform draws it in (empty when that is not known).
    static QString MissingFaceText(const QString& face, const QString& shownFamily);
    // The family the platform draws a face in, after its substitutions.
    static QString ShownFamily(const QString& face);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_bFilled = false;
};
