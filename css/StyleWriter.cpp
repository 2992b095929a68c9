#include "css/StyleWriter.h"

#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

CStyleWriter::CStyleWriter(qsizetype reserve) {
    Attach(std::max<qsizetype>(reserve, 64));
}

CString CStyleWriter::Take() {
    m_text.resize(m_size);
    CString text = std::move(m_text);
    m_text = CString();
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
    return text;
}

void CStyleWriter::Attach(qsizetype capacity) {
    m_text.resize(capacity);
    m_data = reinterpret_cast<char16_t*>(m_text.data());
    m_capacity = capacity;
}

void CStyleWriter::Grow(qsizetype length) {
    Attach(std::max(m_capacity * 2, m_size + length));
}

void CStyleWriter::BeginMedia(CStyleText feature, int breakpoint) {
    Put(CStyleText(u"@media ("));
    Put(feature);
    Put(CStyleText(u": "));
    Put(css::Int{breakpoint});
    // The space after the parenthesis is part of the published text.
    Line(u"px) ");
    Line(u"{");
}

void CStyleWriter::BeginMediaBelow(int breakpoint) {
    Put(CStyleText(u"@media (max-width: "));
    // breakpoint - 0.02 in decimal, without arithmetic that could overflow.
    if (breakpoint > 0) {
        Put(css::Int{breakpoint - 1});
        Put(CStyleText(u".98"));
    } else if (breakpoint == 0) {
        Put(CStyleText(u"-0.02"));
    } else {
        Put(css::Int{breakpoint});
        Put(CStyleText(u".02"));
    }
    Line(u"px) ");
    Line(u"{");
}

namespace {

using Matches = QVarLengthArray<qsizetype, 16>;

// Start of every occurrence of a pattern in a text, left to right and
// without overlaps, as QString::replace finds them.
class CMatchFinder {
public:
    CMatchFinder(const char16_t* text, const char16_t* pattern, qsizetype length, Matches& matches)
        : m_text(text), m_pattern(pattern), m_length(length), m_matches(matches) {}

    // Candidates are filtered on the pattern's first and last character,
    // sixteen positions at a time where SSE2 is there; a whole sheet is then
    // searched in a fraction of the time it took to write.
    void Run(qsizetype size) {
        const char16_t* text = m_text;
        const qsizetype m = m_length;
        const char16_t head = m_pattern[0];
        const char16_t tail = m_pattern[m - 1];
        const qsizetype lastStart = size - m;
        qsizetype i = 0;
#if defined(__SSE2__)
        const __m128i first = _mm_set1_epi16(static_cast<short>(head));
        const __m128i last = _mm_set1_epi16(static_cast<short>(tail));
        const auto block = [&](qsizetype at) {
            const auto* p = reinterpret_cast<const __m128i*>(text + at);
            const auto* q = reinterpret_cast<const __m128i*>(text + at + m - 1);
            return _mm_and_si128(_mm_cmpeq_epi16(_mm_loadu_si128(p), first),
                                 _mm_cmpeq_epi16(_mm_loadu_si128(q), last));
        };
        for (; i + 15 <= lastStart; i += 16) {
            // One mask bit per position once the two blocks are packed.
            const unsigned mask =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(block(i), block(i + 8))));
            if (mask != 0) {
                CheckMask(i, mask);
            }
        }
#endif
        for (; i <= lastStart; ++i) {
            if (text[i] == head && text[i + m - 1] == tail) {
                Check(i);
            }
        }
    }

private:
    void CheckMask(qsizetype base, unsigned mask) {
        for (; mask != 0; mask &= mask - 1) {
            Check(base + std::countr_zero(mask));
        }
    }
    void Check(qsizetype at) {
        const qsizetype m = m_length;
        if (at >= m_next &&
            (m <= 2 || std::equal(m_pattern + 1, m_pattern + m - 1, m_text + at + 1))) {
            m_matches.append(at);
            m_next = at + m;
        }
    }

    const char16_t* m_text;
    const char16_t* m_pattern;
    qsizetype m_length;
    Matches& m_matches;
    qsizetype m_next = 0;  // the first start that does not overlap a match
};

}  // namespace

void CStyleWriter::ReplaceAll(QStringView before, QStringView after) {
    const qsizetype m = before.size();
    if (m == 0 || m > m_size) {
        return;
    }
    Matches matches;
    CMatchFinder(m_data, before.utf16(), m, matches).Run(m_size);
    if (matches.isEmpty()) {
        return;
    }

    // In place: moving the text between matches costs less than a fresh
    // buffer, whose first touch would dominate the whole rename.
    const qsizetype n = after.size();
    const char16_t* replacement = after.utf16();
    const qsizetype count = matches.size();
    const qsizetype newSize = m_size + count * (n - m);
    const auto move = [](char16_t* to, const char16_t* from, qsizetype length) {
        std::memmove(to, from, static_cast<std::size_t>(length) * sizeof(char16_t));
    };
    const auto segmentEnd = [&](qsizetype k) { return k + 1 < count ? matches[k + 1] : m_size; };
    if (n <= m) {
        qsizetype out = matches[0];
        for (qsizetype k = 0; k < count; ++k) {
            move(m_data + out, replacement, n);
            out += n;
            const qsizetype from = matches[k] + m;
            move(m_data + out, m_data + from, segmentEnd(k) - from);
            out += segmentEnd(k) - from;
        }
    } else {
        Room(newSize - m_size);
        // Back to front, so nothing is overwritten before it has moved.
        qsizetype out = newSize;
        for (qsizetype k = count - 1; k >= 0; --k) {
            const qsizetype from = matches[k] + m;
            out -= segmentEnd(k) - from;
            move(m_data + out, m_data + from, segmentEnd(k) - from);
            out -= n;
            move(m_data + out, replacement, n);
        }
    }
    m_size = newSize;
}
