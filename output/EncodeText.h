#pragma once
// Text forms shared by the markup generator and the style sheets.

#include "platform/Types.h"

// Entity encoding of button captions: "&", "<" and ">" as named entities,
// every UTF-16 code unit above 127 as a decimal reference (so a character
// outside the basic plane becomes two references), all else unchanged.
CString EncodeText(const CString& text);
// The same, appended to out.
void AppendEncodedText(CString& out, const CString& text);

// value with `decimals` decimals ("%.4f" for 4), trailing zeros of the
// fraction removed, and the "." with them when nothing is left after it.
CString FormatNumber(float value, int decimals);
