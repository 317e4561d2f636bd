// Windows Western (cp1252) code page: every text of the program is held in it.
// Conversion to and from Unicode happens only at the toolkit boundary, and for
// literals written in UTF-8 in our sources (converted at compile time).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace lafrance::cp1252 {

// Unicode code points of bytes 0x80..0x9F; 0 marks the five bytes cp1252 leaves undefined.
inline constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code point a byte stands for. Undefined bytes map to themselves (as the
// C1 control of that value), so that every byte round-trips.
constexpr char32_t toUnicode(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) return kHigh[b - 0x80];
    return b;
}

// The byte for a code point, or -1 when cp1252 has none.
constexpr int fromUnicode(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c && c != 0) return static_cast<int>(0x80 + i);
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] == 0) return static_cast<int>(c);
    return -1;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD for a malformed one.
constexpr char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0 || b0 >= 0xF8) return 0xFFFD;
    char32_t c = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return 0xFFFD;
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    return c;
}

// A compile-time cp1252 copy of a UTF-8 literal of our sources.
template <std::size_t N>
struct Literal {
    std::array<char, N> bytes{};
    std::size_t length = 0;
    constexpr std::string_view view() const { return {bytes.data(), length}; }
    constexpr operator std::string_view() const { return view(); }
};

template <std::size_t N>
struct Text : Literal<N> {
    // Implicit, so that tables of literals can be written as plain brace lists.
    consteval Text(const char* utf8) {  // NOLINT
        std::size_t n = 0;
        while (utf8[n] != '\0') ++n;
        std::string_view s(utf8, n);
        for (std::size_t i = 0; i < s.size();) {
            const int b = fromUnicode(decodeUtf8(s, i));
            if (b < 0) throw "character outside cp1252 in a literal";
            if (this->length == N) throw "literal longer than its capacity";
            this->bytes[this->length++] = static_cast<char>(b);
        }
    }
};

template <std::size_t N>
consteval Literal<N> lit(const char (&utf8)[N]) {
    return Text<N>(utf8);
}

// Runtime conversions, for the boundary with UTF-8 tools (tests, logs of the generator).
std::string toUtf8(std::string_view cp);
// Characters cp1252 cannot hold become `replacement`.
std::string fromUtf8(std::string_view utf8, char replacement = '?');

}  // namespace lafrance::cp1252
