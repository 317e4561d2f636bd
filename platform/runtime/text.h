// The two text types of the system. Both hold cp1252 bytes.
//  FixedText<N>: always N characters; assignment copies and pads with spaces,
//    cutting longer values; texts that differ only in trailing spaces are equal.
//  NulTerminatedText<N>: a buffer of N bytes ended by a NUL, so at most N-1 characters.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace lafrance {

// The text without its trailing spaces (only the space character counts).
constexpr std::string_view clip(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

// The text without its leading spaces.
constexpr std::string_view stripLeading(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

constexpr bool isBlank(std::string_view s) { return clip(s).empty(); }

// Byte order of the code page, the shorter text taken as padded with spaces.
// No folding of case or accents.
constexpr std::strong_ordering compareText(std::string_view a, std::string_view b) {
    if (a.size() == b.size()) {  // the common case, fields of one width: no padding to look at
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) <=> static_cast<unsigned char>(b[i]);
        return std::strong_ordering::equal;
    }
    const std::size_t n = a.size() > b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
        const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
        if (ca != cb) return ca <=> cb;
    }
    return std::strong_ordering::equal;
}

constexpr bool equalText(std::string_view a, std::string_view b) { return compareText(a, b) == 0; }

template <std::size_t N>
class FixedText {
public:
    static_assert(N > 0);
    constexpr FixedText() { d_.fill(' '); }
    constexpr FixedText(std::string_view s) { assign(s); }  // NOLINT: texts convert freely

    constexpr FixedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    constexpr void assign(std::string_view s) {
        const std::size_t n = s.size() < N ? s.size() : N;
        for (std::size_t i = 0; i < N; ++i) d_[i] = i < n ? s[i] : ' ';
    }
    constexpr void clear() { d_.fill(' '); }

    static constexpr std::size_t size() { return N; }
    constexpr char* data() { return d_.data(); }
    constexpr const char* data() const { return d_.data(); }
    constexpr std::string_view view() const { return {d_.data(), N}; }
    constexpr operator std::string_view() const { return view(); }  // NOLINT
    constexpr std::string_view clipped() const { return clip(view()); }
    constexpr bool blank() const { return clipped().empty(); }
    std::string str() const { return std::string(view()); }

private:
    std::array<char, N> d_{};
};

template <std::size_t N, std::size_t M>
constexpr bool operator==(const FixedText<N>& a, const FixedText<M>& b) {
    return equalText(a.view(), b.view());
}
template <std::size_t N>
constexpr bool operator==(const FixedText<N>& a, std::string_view b) {
    return equalText(a.view(), b);
}
template <std::size_t N, std::size_t M>
constexpr std::strong_ordering operator<=>(const FixedText<N>& a, const FixedText<M>& b) {
    return compareText(a.view(), b.view());
}

template <std::size_t N>
class NulTerminatedText {
public:
    static_assert(N > 0);
    constexpr NulTerminatedText() { d_.fill('\0'); }
    constexpr NulTerminatedText(std::string_view s) { assign(s); }  // NOLINT

    constexpr NulTerminatedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    // Keeps at most N-1 bytes and ends them with a NUL.
    constexpr void assign(std::string_view s) {
        const std::size_t n = s.size() < N - 1 ? s.size() : N - 1;
        for (std::size_t i = 0; i < N; ++i) d_[i] = i < n ? s[i] : '\0';
    }
    constexpr void clear() { d_.fill('\0'); }

    static constexpr std::size_t capacity() { return N; }
    constexpr char* data() { return d_.data(); }
    constexpr const char* data() const { return d_.data(); }
    // The text up to its first NUL.
    constexpr std::string_view view() const {
        std::size_t n = 0;
        while (n < N && d_[n] != '\0') ++n;
        return {d_.data(), n};
    }
    constexpr bool empty() const { return d_[0] == '\0'; }
    std::string str() const { return std::string(view()); }

private:
    std::array<char, N> d_{};
};

template <std::size_t N>
constexpr bool operator==(const NulTerminatedText<N>& a, std::string_view b) {
    return a.view() == b;
}

}  // namespace lafrance
