#pragma once
// The small vocabulary of Windows-style types the extension interface speaks,
// mapped onto Qt. Wide strings are QString: UTF-16 code units, exactly what the
// project archive and the entity encoder count in.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

using CString = QString;
using CStringArray = QStringList;
using BOOL = int;
using COLORREF = std::uint32_t;
using WCHAR = char16_t;
using LPCWSTR = const char16_t*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// The colour picker's "transparent" choice; never a real 0x00BBGGRR colour.
constexpr COLORREF COLOR_TRANSPARENT = 0xFF000000u;

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
constexpr unsigned GetRValue(COLORREF c) {
    return c & 0xFF;
}
constexpr unsigned GetGValue(COLORREF c) {
    return (c >> 8) & 0xFF;
}
constexpr unsigned GetBValue(COLORREF c) {
    return (c >> 16) & 0xFF;
}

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

// A string-to-string map with the class library's "set key to value" semantics.
using CMapStringToString = QHash<QString, QString>;
