#pragma once
// A template's static text. Its mnemonic moves the focus to the next control
// in tab order that can take it (visible and enabled at that moment), as on
// the original platform, and clicks it when it is a button.

#include <QLabel>

class CDialogLabel : public QLabel {
public:
    explicit CDialogLabel(const QString& text, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};
