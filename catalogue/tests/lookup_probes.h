// Runs one lookup on any input and checks what it must leave behind, whatever
// the input: the result, the message shown or not, the buffer and the position.
// Each probe returns "" when everything holds, else what broke. The unit tests
// and the fuzzer both use them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ascii.h"
#include "deptqt.h"
#include "lookups.h"
#include "recording_sink.h"

namespace lafrance::testing {

// The folding, written out from its table: a-z to A-Z, fourteen accented
// lower-case letters to their base capital, the hyphen to a space.
inline char foldedByte(char c) {
    static constexpr std::string_view kLower = "-\xE0\xE2\xE4\xE9\xE8\xEA\xEB\xEE\xEF\xF4\xF6\xF9\xFB\xFC";
    static constexpr std::string_view kUpper = " AAAEEEEIIOOUUU";
    const std::size_t p = kLower.find(c);
    if (p != std::string_view::npos) return kUpper[p];
    return ascii::toUpper(c);
}

// The rows are never changed by a lookup, nor their sequence.
inline std::string checkTableIntact() {
    if (QueueRecords(DEPTS) != 105) return "the table lost or gained rows";
    for (std::int32_t n = 1; n <= 105; ++n)
        if (DEPTS.rowAt(n).ORDER != n) return "the sequence changed at " + std::to_string(n);
    return {};
}

inline std::string checkOneMessage(const RecordingSink& sink, const std::string& text) {
    if (sink.shown.size() != 1) return "shown " + std::to_string(sink.shown.size()) + " messages, not 1";
    const ShownMessage& m = sink.shown.front();
    if (m.text != text) return "message text '" + m.text + "'";
    if (m.caption != lookupCaption()) return "message caption '" + m.caption + "'";
    if (m.icon != MessageIcon::Exclamation) return "message icon";
    return {};
}

inline std::string checkFoundRow(const RecordingSink& sink) {
    if (!sink.shown.empty()) return "a message for a row found";
    const std::int32_t pos = QueuePointer(DEPTS);
    if (pos < 1 || pos > QueueRecords(DEPTS)) return "found, yet position " + std::to_string(pos);
    const std::string_view field = differingField(DEPTS.buffer, DEPTS.rowAt(pos));
    if (!field.empty()) return "buffer is not the found row: " + std::string(field);
    return {};
}

// GETNAME: found, the row's NOM with the row in the buffer and no message; not
// found, 30 spaces, one message, position 0, a NUMERO no row has and the other
// nine fields as they were.
inline std::string probeGetName(std::string_view input, RecordingSink& sink) {
    sink.shown.clear();
    const DEPTQT before = DEPTS.buffer;
    const FixedText<30> result = GETNAME(input);
    std::string broken;
    if (!result.blank()) {
        broken = checkFoundRow(sink);
        if (broken.empty() && result.view() != DEPTS.buffer.NOM.view()) broken = "result is not the row's NOM";
    } else {
        broken = checkOneMessage(sink, numeroNotFoundText());
        if (broken.empty() && QueuePointer(DEPTS) != 0) broken = "not found, yet a position";
        DEPTQT expected = before;
        expected.NUMERO = DEPTS.buffer.NUMERO.view();
        if (broken.empty() && !differingField(DEPTS.buffer, expected).empty())
            broken = "not found, and " + std::string(differingField(DEPTS.buffer, expected)) + " changed";
        for (std::int32_t n = 1; broken.empty() && n <= QueueRecords(DEPTS); ++n)
            if (DEPTS.rowAt(n).NUMERO.view() == DEPTS.buffer.NUMERO.view())
                broken = "not found, yet row " + std::to_string(n) + " has the key sought";
    }
    if (broken.empty()) broken = checkTableIntact();
    return broken;
}

// GETNUMBER: found, the first row whose folded name equals the folded input,
// its NUMERO padded to 30 and the row in the buffer, no message; not found,
// 30 spaces, one message and the last row of the sequence in the buffer.
inline std::string probeGetNumber(std::string_view input, RecordingSink& sink) {
    sink.shown.clear();
    const FixedText<30> result = GETNUMBER(input);
    const std::string sought = UPPERSTR(input);
    std::int32_t first = 0;
    for (std::int32_t n = QueueRecords(DEPTS); n >= 1; --n)
        if (UPPERSTR(DEPTS.rowAt(n).NOM.view()) == sought) first = n;
    std::string broken;
    if (!result.blank()) {
        broken = checkFoundRow(sink);
        if (broken.empty() && QueuePointer(DEPTS) != first) broken = "not the first row whose name matches";
        if (broken.empty() && result.view() != FixedText<30>(DEPTS.buffer.NUMERO.view()).view())
            broken = "result is not the row's NUMERO";
    } else {
        broken = checkOneMessage(sink, nameNotFoundText());
        if (broken.empty() && first != 0) broken = "row " + std::to_string(first) + " matches, yet not found";
        if (broken.empty() && QueuePointer(DEPTS) != QueueRecords(DEPTS)) broken = "not found, not at the last row";
        if (broken.empty() && !differingField(DEPTS.buffer, DEPTS.rowAt(QueueRecords(DEPTS))).empty())
            broken = "not found, and the buffer is not the last row";
    }
    if (broken.empty()) broken = checkTableIntact();
    return broken;
}

// UPPERSTR: each character folded, the text without its trailing spaces, never
// longer than the input without them, nor than the working text.
inline std::string probeUpperStr(std::string_view input) {
    const std::string out = UPPERSTR(input);
    std::string_view in = clip(input);
    if (in.size() > kUpperStrLimit) in = in.substr(0, kUpperStrLimit);
    if (out.size() > in.size()) return "longer than the input";
    if (!out.empty() && out.back() == ' ') return "ends in a space";
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] != foldedByte(in[i])) return "character " + std::to_string(i) + " not folded as it must";
    for (std::size_t i = out.size(); i < in.size(); ++i)
        if (foldedByte(in[i]) != ' ') return "cut at " + std::to_string(out.size()) + " before a character";
    return {};
}

}  // namespace lafrance::testing
