// cp1252 literals with static storage, written in UTF-8 in our sources:
// cp<"Département :">() is a std::string_view usable in constant tables.
#pragma once

#include <cstddef>
#include <string_view>

#include "cp1252.h"

namespace lafrance {

template <std::size_t N>
struct Utf8Literal {
    char s[N]{};
    consteval Utf8Literal(const char (&a)[N]) {  // NOLINT: built from a literal
        for (std::size_t i = 0; i < N; ++i) s[i] = a[i];
    }
};

template <Utf8Literal U>
inline constexpr cp1252::Text<sizeof(U.s)> kCp1252 = cp1252::Text<sizeof(U.s)>(U.s);

template <Utf8Literal U>
constexpr std::string_view cp() {
    return kCp1252<U>.view();
}

}  // namespace lafrance
