#pragma once
// Text forms shared by the markup generator and the style sheets.

#include "interface/Types.h"

// Entity encoding of button captions: "&", "<" and ">" as named entities,
// every other character above 127 as one decimal reference of its code
// point, all else unchanged. A surrogate without its partner cannot be
// referenced (browsers show it as U+FFFD anyway), so it is written as
// "&#65533;".
CString EncodeText(const CString& text);
// The same, appended to out.
void AppendEncodedText(CString& out, const CString& text);

// value as it may stand between the double quotes of an attribute: every
// '"' as "&quot;", so a typed quote cannot end the attribute early; all else,
// "&" included, verbatim.
void AppendAttributeValue(CString& out, QStringView value);

// value with `decimals` decimals ("%.4f" for 4), trailing zeros of the
// fraction removed, and the "." with them when nothing is left after it.
CString FormatNumber(float value, int decimals);
