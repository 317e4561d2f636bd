// Finding a département by its number or by its name, through the DEPTS buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text.h"

namespace lafrance {

// By number text ('29', '9', '2a', '971'): the row's NOM, the row in the buffer.
// Not found: 30 spaces after a message box; the buffer keeps its fields except
// NUMERO, which holds the key that was sought.
FixedText<30> GETNAME(std::string_view DEPTNUMBER);

// By name, folded by UPPERSTR: the row's NUMERO padded to 30, the row in the buffer.
// Not found: 30 spaces after a message box; the buffer holds the last row walked.
FixedText<30> GETNUMBER(std::string_view DEPTNAME);

// Upper case, fourteen accented lower-case letters to their base capital,
// hyphens to spaces; the result has no trailing spaces.
std::string UPPERSTR(std::string_view PASSEDSTRING);

// The longest result UPPERSTR gives; longer inputs are cut to it.
inline constexpr std::size_t kUpperStrLimit = 65520;

// The pieces of the number normalisation, exposed for tests.
namespace number_text {
// The numeric test of a text without its trailing spaces (first 39 characters).
bool isNumeric(std::string_view s);
// The text's value as assigned to a 32-bit integer (integer part, toward zero;
// values outside the range saturate).
std::int32_t value(std::string_view s);
// Two character positions filled with zeros ("N02"); "##" when it does not fit.
std::string twoDigits(std::int32_t v);
}  // namespace number_text

}  // namespace lafrance
