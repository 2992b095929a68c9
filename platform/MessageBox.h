#pragma once
// Message boxes, run through ModalRunner like every other modal window.
// Their buttons carry the ids IDOK, IDCANCEL, IDYES and IDNO, so a test
// script can click them by id or end the box with that code.

#include <QString>

#include "interface/Types.h"
#include "platform/ModalRunner.h"

class QWidget;

constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONSTOP = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;

// Shows `text` with the buttons of `type`, owned by `owner` (or the active
// window); IDOK, IDCANCEL, IDYES or IDNO for the button that ended it.
int AfxMessageBox(const QString& text, unsigned type = MB_OK, QWidget* owner = nullptr);
