/*
 * Turns what a user types, a département number or name, into the matching catalogue row. The
 * number path normalises the text into a three-character key, places it in the DEPTS buffer and
 * does a keyed read. The name path folds both sides to plain capitals and walks the rows by
 * position until two folded texts agree. Both leave their row in the shared DEPTS buffer, so a
 * call overwrites whatever the buffer held before, and both report failure through a message box
 * and a blank result.
 */
#include "lookups.h"

#include <array>
#include <cstdint>
#include <limits>

#include "ascii.h"
#include "cp1252.h"
#include "deptqt.h"
#include "message.h"

namespace lafrance {

namespace {

constexpr auto kCaption = cp1252::lit("Erreur de saisie ...");
constexpr auto kNoSuchNumber = cp1252::lit("  Ce numéro de département n'existe pas !");
constexpr auto kMisspelt = cp1252::lit("  Attention, Nom du Département |  mal orthographié !");

// The folding pairs: LOWERSTRING character p becomes UPPERSTRING character p.
constexpr auto kLowerString = cp1252::lit("-àâäéèêëîïôöùûü");
// Must stay as long as kLowerString, since makeFold reads both at the same position: é and E both
// stand at index 4.
constexpr auto kUpperString = cp1252::lit(" AAAEEEEIIOOUUU");

// One byte to its folded byte, built once from the pairs above.
constexpr std::array<char, 256> makeFold() {
    // Plain upper-casing fills the whole table first; the pairs then overwrite their own entries,
    // so they take precedence over it.
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = ascii::toUpper(static_cast<char>(b));
    // The first occurrence in LOWERSTRING wins, as a search from position 1 finds it.
    for (std::size_t p = kLowerString.length; p-- > 0;)
        t[static_cast<unsigned char>(kLowerString.bytes[p])] = kUpperString.bytes[p];
    return t;
}
constexpr std::array<char, 256> kFold = makeFold();

constexpr bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Folds into out (of at least s.size() bytes); returns the clipped length.
std::size_t foldInto(std::string_view s, char* out) {
    const std::string_view c = clip(s);
    const std::size_t n = c.size() < kUpperStrLimit ? c.size() : kUpperStrLimit;
    // Trailing spaces are measured again after folding, because a final hyphen becomes a space:
    // "Ain-" gives "AIN", length 3. Bytes past the returned length may still have been written.
    std::size_t len = 0;
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = kFold[static_cast<unsigned char>(c[i])];
        if (out[i] != ' ') len = i + 1;
    }
    return len;
}

}  // namespace

namespace number_text {

bool isNumeric(std::string_view s) {
    // Characters past the 39th are not examined, so they cannot make the text non-numeric.
    if (s.size() > 39) s = s.substr(0, 39);
    std::size_t i = 0;
    while (i < s.size() && isWhite(s[i])) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && ascii::isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && ascii::isDigit(s[i])) ++i, ++digits;
    }
    // At least one digit is needed before or after the point: "5." and ".5" pass, "." and the
    // empty text do not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && ascii::isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

std::int32_t value(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isWhite(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    // A '+' is no sign here: the conversion stops on it (the digits loop finds none).
    while (i < s.size() && s[i] == '0') ++i;
    std::string_view intDigits, fracDigits;
    std::size_t start = i;
    while (i < s.size() && ascii::isDigit(s[i])) ++i;
    intDigits = s.substr(start, i - start);
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        start = ++i;
        while (i < s.size() && ascii::isDigit(s[i])) ++i;
        fracDigits = s.substr(start, i - start);
    }
    std::int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        while (i < s.size() && ascii::isDigit(s[i])) {
            // The exponent stops growing once it reaches a million, which keeps it from
            // overflowing, while the remaining digits are still consumed.
            if (exponent < 1'000'000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (expNegative) exponent = -exponent;
    }
    // Integer part of intDigits.fracDigits × 10^exponent, digit by digit.
    const std::int64_t intLen = static_cast<std::int64_t>(intDigits.size()) + exponent;
    std::int64_t magnitude = 0;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    const auto written = static_cast<std::int64_t>(intDigits.size() + fracDigits.size());
    for (std::int64_t k = 0; k < intLen; ++k) {
        if (k >= written && magnitude == 0) break;  // only zeros follow: '0e9999999' is 0 at once
        char d = '0';
        if (k < static_cast<std::int64_t>(intDigits.size())) {
            d = intDigits[static_cast<std::size_t>(k)];
        } else {
            const std::int64_t f = k - static_cast<std::int64_t>(intDigits.size());
            if (f < static_cast<std::int64_t>(fracDigits.size())) d = fracDigits[static_cast<std::size_t>(f)];
        }
        magnitude = magnitude * 10 + (d - '0');
        // Stopping at 2^31 keeps the next multiplication within 64 bits. The negative side can use
        // that magnitude in full; the positive side is brought down by one.
        if (magnitude >= kLimit) {
            magnitude = kLimit;
            break;
        }
    }
    if (negative) return static_cast<std::int32_t>(-magnitude);
    return static_cast<std::int32_t>(magnitude >= kLimit ? kLimit - 1 : magnitude);
}

std::string twoDigits(std::int32_t v) {
    // Widened before negating, because the lowest 32-bit value has no positive counterpart. The
    // sign is dropped: -5 gives "05".
    std::int64_t a = v < 0 ? -std::int64_t{v} : v;
    if (a >= 100) return "##";
    return {static_cast<char>('0' + a / 10), static_cast<char>('0' + a % 10)};
}

}  // namespace number_text

std::string UPPERSTR(std::string_view PASSEDSTRING) {
    const std::string_view c = clip(PASSEDSTRING);
    std::string out(c.size() < kUpperStrLimit ? c.size() : kUpperStrLimit, ' ');
    out.resize(foldInto(PASSEDSTRING, out.data()));
    return out;
}

FixedText<30> GETNAME(std::string_view DEPTNUMBER) {
    FixedText<30> result;
    const std::string_view clipped = clip(DEPTNUMBER);
    if (number_text::isNumeric(clipped)) {
        const std::int32_t n = number_text::value(DEPTNUMBER);
        // Values under ten take their two-digit form, so "9" and "7.5" seek "09" and "07". Larger
        // ones keep the typed text, so "971" is sought as it stands.
        if (n < 10) DEPTS.buffer.NUMERO = number_text::twoDigits(n);
        else DEPTS.buffer.NUMERO = clipped;
    } else {
        const std::string_view x = clip(stripLeading(DEPTNUMBER));
        if (x.empty()) {
            DEPTS.buffer.NUMERO = " ";
        } else {
            // Just the first and last characters count, with a space between them: "2a" and "2 A"
            // both seek "2 A".
            const char key[3] = {ascii::toUpper(x.front()), ' ', ascii::toUpper(x.back())};
            DEPTS.buffer.NUMERO = std::string_view(key, 3);
        }
    }
    // The keyed read takes its key from the buffer, so NUMERO has to be set before this call.
    QueueGetByKey(DEPTS, {DEPTQT::kNumero});
    if (ERRORCODE() == 0) {
        result = DEPTS.buffer.NOM.view();
    } else {
        ShowMessage(kNoSuchNumber, kCaption, MessageIcon::Exclamation);
    }
    return result;
}

FixedText<30> GETNUMBER(std::string_view DEPTNAME) {
    FixedText<30> result;
    // The sought text folds the same for every row, so it is folded once.
    std::array<char, 64> small{};
    std::string large;
    char* sought = small.data();
    // Short names fold on the stack; a longer one gets a heap buffer of its full size, as foldInto
    // does no bounds check.
    if (DEPTNAME.size() > small.size()) {
        large.resize(DEPTNAME.size());
        sought = large.data();
    }
    const std::string_view soughtFolded(sought, foldInto(DEPTNAME, sought));

    // The walk reads the rows by position up to the first match, or to the last
    // row; only that last read shows in the buffer, so only it copies a row.
    const std::int32_t count = QueueRecords(DEPTS);
    std::int32_t found = 0;
    // Large enough for the 30 bytes of NOM, since folding maps one byte to one byte.
    std::array<char, 32> name{};
    for (std::int32_t i = 1; i <= count && found == 0; ++i) {
        const std::string_view folded(name.data(), foldInto(DEPTS.rowAt(i).NOM.view(), name.data()));
        if (folded == soughtFolded) found = i;
    }
    // With an empty table nothing is read and the buffer stays as it was.
    if (count > 0) QueueGetByPosition(DEPTS, found != 0 ? found : count);
    if (found != 0) result = DEPTS.buffer.NUMERO.view();
    if (result.blank()) ShowMessage(kMisspelt, kCaption, MessageIcon::Exclamation);
    return result;
}

}  // namespace lafrance
