#pragma once
// A template's group box: a frame with its title on the top line, as the
// original platform draws it, lying under the controls it frames.

#include <QGroupBox>

class CGroupBox : public QGroupBox {
public:
    explicit CGroupBox(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
