#pragma once
// The small vocabulary of Windows-style types the extension interface speaks,
// mapped onto Qt, and nothing the interface does not speak (the rest is in
// platform/WinTypes.h). Wide strings are QString: UTF-16 code units, exactly
// what the project archive and the entity encoder count in.

#include <QString>
#include <QStringList>

using CString = QString;
using CStringArray = QStringList;
using BOOL = int;
using WCHAR = char16_t;
using LPCWSTR = const char16_t*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Wide text handed across the interface as a zero-terminated UTF-16 buffer.
inline CString FromWide(LPCWSTR text) {
    return text ? QString::fromUtf16(text) : QString();
}
inline LPCWSTR ToWide(const CString& text) {
    return reinterpret_cast<LPCWSTR>(text.utf16());
}
