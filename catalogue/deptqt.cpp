#include "deptqt.h"

namespace lafrance {

std::string_view DEPTQT::text(int field) const {
    switch (field) {
        case kNumero: return NUMERO.view();
        case kNom: return NOM.view();
        case kPrefecture: return PREFECTURE.view();
        case kRegions: return REGIONS.view();
        case kWaveFile: return WAVEFILE.view();
        default: return {};
    }
}

std::int32_t DEPTQT::number(int field) const {
    switch (field) {
        case kOrder: return ORDER;
        case kNumXPos: return NUMXPOS;
        case kNumYPos: return NUMYPOS;
        case kRegXPos: return REGXPOS;
        case kRegYPos: return REGYPOS;
        default: return 0;
    }
}

std::strong_ordering DEPTQT::compareField(const DEPTQT& a, const DEPTQT& b, int field) {
    if (field < 1 || field > static_cast<int>(kFields.size())) return std::strong_ordering::equal;
    if (kFields[field - 1].type == FieldType::Short || kFields[field - 1].type == FieldType::Long)
        return a.number(field) <=> b.number(field);
    return compareText(a.text(field), b.text(field));
}

void DEPTQT::clear() {
    ORDER = 0;
    NUMERO.clear();
    NOM.clear();
    PREFECTURE.clear();
    REGIONS.clear();
    NUMXPOS = NUMYPOS = REGXPOS = REGYPOS = 0;
    WAVEFILE.clear();
}

namespace {
thread_local int tErrorCode = 0;

// Module end: the table's storage goes with whatever rows it still holds.
struct ModuleEnd {
    ~ModuleEnd() { QueueDestroy(DEPTS); }
};
}  // namespace

int ERRORCODE() { return tErrorCode; }
void setErrorCode(int code) { tErrorCode = code; }

// Module start: the queue's constructor clears the buffer; the table has no rows.
DeptQueue DEPTS;
static ModuleEnd gModuleEnd;

}  // namespace lafrance
