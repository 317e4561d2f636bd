/*
 * Reads a list's column format in one left-to-right pass into a vector of columns, and cuts values
 * to a display picture. The parser's helpers share one read position and each consumes what it
 * recognises, so the order of calls in column() is the grammar itself. The first fault ends the
 * pass and is reported in the result's error text, beside the columns completed before it.
 */
#include "list_format.h"

#include <charconv>

#include "text.h"

namespace lafrance::gui {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool justifyOf(char c, Justify& out) {
    switch (c) {
        case 'L': out = Justify::Left; return true;
        case 'R': out = Justify::Right; return true;
        case 'C': out = Justify::Center; return true;
        case 'D': out = Justify::Decimal; return true;
        default: return false;
    }
}

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    // A column that fails is dropped whole. Each completed one has consumed at least a digit and a
    // letter, so the loop ends.
    ListFormat run() {
        ListFormat f;
        while (pos_ < s_.size() && f.error.empty()) {
            ListColumn c;
            if (column(c, f.error)) f.columns.push_back(std::move(c));
        }
        return f;
    }

private:
    // The position is 0-based and is where reading stopped: "12X" gives "justification expected at
    // 2". The result is false so that callers can return it directly.
    bool fail(std::string& error, std::string_view what) {
        error = std::string(what) + " at " + std::to_string(pos_);
        return false;
    }

    // Digits only, no sign. A number too large for int also fails, with its digits already
    // consumed.
    bool number(int& out) {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_;
        if (pos_ == start) return false;
        const auto r = std::from_chars(s_.data() + start, s_.data() + pos_, out);
        return r.ec == std::errc();
    }

    // The text up to the next `end`, which is consumed.
    bool delimited(char end, std::string& out) {
        const std::size_t close = s_.find(end, pos_);
        if (close == std::string_view::npos) return false;
        out.assign(s_.substr(pos_, close - pos_));
        pos_ = close + 1;
        return true;
    }

    bool column(ListColumn& c, std::string& error) {
        if (!number(c.width)) return fail(error, "column width expected");
        if (pos_ >= s_.size() || !justifyOf(s_[pos_], c.justify)) return fail(error, "justification expected");
        ++pos_;
        // The header follows the column unless a letter after its closing '~' says otherwise.
        c.headerJustify = c.justify;
        if (pos_ < s_.size() && s_[pos_] == '(') {
            ++pos_;
            if (!number(c.offset) || pos_ >= s_.size() || s_[pos_] != ')') return fail(error, "offset expected");
            ++pos_;
        }
        // A digit here starts the next column, so columns need no separator: "40L(2)|M20R" is a 40
        // wide column with offset 2, a line and resizing, then a 20 wide one. Digits inside a
        // header, picture or field number are consumed by their own cases.
        while (pos_ < s_.size() && !isDigit(s_[pos_])) {
            const char m = s_[pos_++];
            switch (m) {
                case '|': c.rightLine = true; break;
                case 'F': c.fixed = true; break;
                case 'M': c.resizable = true; break;
                case '?': c.locator = true; break;
                case '~':
                    if (!delimited('~', c.header)) return fail(error, "unterminated header");
                    if (pos_ < s_.size() && justifyOf(s_[pos_], c.headerJustify)) ++pos_;
                    break;
                case '@': {
                    std::string pic;
                    if (!delimited('@', pic)) return fail(error, "unterminated picture");
                    // Both '@' signs were consumed as delimiters; applyPicture expects the leading
                    // one.
                    c.picture = "@" + pic;
                    break;
                }
                case '#': {
                    if (!number(c.field) || pos_ >= s_.size() || s_[pos_] != '#')
                        return fail(error, "field number expected");
                    ++pos_;
                    break;
                }
                // Steps back so that the error names the place of the unknown character itself.
                default: --pos_; return fail(error, "unknown modifier");
            }
        }
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace

ListFormat parseListFormat(std::string_view format) { return Parser(format).run(); }

// The cut comes before the trim, so "ab cd" through "@s3" becomes "ab " and then "ab". A picture
// without a readable number leaves the length alone.
std::string applyPicture(std::string_view value, std::string_view picture) {
    if (picture.size() >= 3 && picture[0] == '@' && (picture[1] == 's' || picture[1] == 'S')) {
        int n = 0;
        const auto r = std::from_chars(picture.data() + 2, picture.data() + picture.size(), n);
        if (r.ec == std::errc() && n >= 0 && value.size() > static_cast<std::size_t>(n))
            value = value.substr(0, static_cast<std::size_t>(n));
    }
    return std::string(clip(value));
}

}  // namespace lafrance::gui
