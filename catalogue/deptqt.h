// The département record and the catalogue: one global table with its buffer.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string_view>

#include "queue.h"
#include "text.h"

namespace lafrance {

struct DEPTQT {
    std::int16_t ORDER = 0;
    FixedText<3> NUMERO;
    FixedText<30> NOM;
    FixedText<50> PREFECTURE;
    FixedText<50> REGIONS;
    std::int32_t NUMXPOS = 0;
    std::int32_t NUMYPOS = 0;
    std::int32_t REGXPOS = 0;
    std::int32_t REGYPOS = 0;
    NulTerminatedText<256> WAVEFILE;

    // Field numbers, the 1-based places of the fields above.
    enum Field : int {
        kOrder = 1,
        kNumero,
        kNom,
        kPrefecture,
        kRegions,
        kNumXPos,
        kNumYPos,
        kRegXPos,
        kRegYPos,
        kWaveFile
    };

    enum class FieldType { Short, Long, Fixed, NulTerminated };
    struct FieldInfo {
        std::string_view name;
        FieldType type;
        int width;  // in bytes
    };
    static constexpr std::array<FieldInfo, 10> kFields = {{
        {"ORDER", FieldType::Short, 2},
        {"NUMERO", FieldType::Fixed, 3},
        {"NOM", FieldType::Fixed, 30},
        {"PREFECTURE", FieldType::Fixed, 50},
        {"REGIONS", FieldType::Fixed, 50},
        {"NUMXPOS", FieldType::Long, 4},
        {"NUMYPOS", FieldType::Long, 4},
        {"REGXPOS", FieldType::Long, 4},
        {"REGYPOS", FieldType::Long, 4},
        {"WAVEFILE", FieldType::NulTerminated, 256},
    }};

    // Text of a text field (3, 4, 5 padded to its width; 10 up to its NUL); empty otherwise.
    std::string_view text(int field) const;
    // Value of a numeric field (1, 6 to 9); 0 otherwise.
    std::int32_t number(int field) const;

    static std::strong_ordering compareField(const DEPTQT& a, const DEPTQT& b, int field);
    void clear();
};

// Inline: the keyed reads and sorts call them for every row they compare.
inline std::string_view DEPTQT::text(int field) const {
    switch (field) {
        case kNumero: return NUMERO.view();
        case kNom: return NOM.view();
        case kPrefecture: return PREFECTURE.view();
        case kRegions: return REGIONS.view();
        case kWaveFile: return WAVEFILE.view();
        default: return {};
    }
}

inline std::int32_t DEPTQT::number(int field) const {
    switch (field) {
        case kOrder: return ORDER;
        case kNumXPos: return NUMXPOS;
        case kNumYPos: return NUMYPOS;
        case kRegXPos: return REGXPOS;
        case kRegYPos: return REGYPOS;
        default: return 0;
    }
}

inline std::strong_ordering DEPTQT::compareField(const DEPTQT& a, const DEPTQT& b, int field) {
    if (field < 1 || field > static_cast<int>(kFields.size())) return std::strong_ordering::equal;
    if (kFields[field - 1].type == FieldType::Short || kFields[field - 1].type == FieldType::Long)
        return a.number(field) <=> b.number(field);
    return compareText(a.text(field), b.text(field));
}

using DeptQueue = Queue<DEPTQT>;

// The catalogue. Built at module start with a cleared buffer; its storage is
// released at module end.
extern DeptQueue DEPTS;

}  // namespace lafrance
