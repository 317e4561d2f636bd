// What the catalogue's tests, benchmark and fuzzer share without a test
// framework: a message sink that records what the user would have seen, the
// lookups' message texts, and a field-by-field comparison of records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cp1252.h"
#include "deptqt.h"
#include "escaped.h"
#include "message.h"

namespace lafrance::testing {

// cp1252 bytes of a UTF-8 text written in a test.
inline std::string cp(std::string_view utf8) { return cp1252::fromUtf8(utf8); }

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
};

class RecordingSink : public MessageSink {
public:
    void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
        shown.push_back({std::string(text), std::string(caption), icon});
    }
    std::vector<ShownMessage> shown;
};

inline std::string numeroNotFoundText() { return cp("  Ce numéro de département n'existe pas !"); }
inline std::string nameNotFoundText() { return cp("  Attention, Nom du Département |  mal orthographié !"); }
inline std::string lookupCaption() { return "Erreur de saisie ..."; }

// The name of the first field in which the records differ byte for byte; empty when none.
inline std::string_view differingField(const DEPTQT& a, const DEPTQT& b) {
    for (int f = 1; f <= static_cast<int>(DEPTQT::kFields.size()); ++f) {
        const auto type = DEPTQT::kFields[static_cast<std::size_t>(f - 1)].type;
        const bool isText = type == DEPTQT::FieldType::Fixed || type == DEPTQT::FieldType::NulTerminated;
        if (isText ? a.text(f) != b.text(f) : a.number(f) != b.number(f))
            return DEPTQT::kFields[static_cast<std::size_t>(f - 1)].name;
    }
    return {};
}

}  // namespace lafrance::testing
