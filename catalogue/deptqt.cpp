#include "deptqt.h"

namespace lafrance {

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
// Module end: the table's storage goes with whatever rows it still holds.
struct ModuleEnd {
    ~ModuleEnd() { QueueDestroy(DEPTS); }
};
}  // namespace

// Module start: the queue's constructor clears the buffer; the table has no rows.
DeptQueue DEPTS;
static ModuleEnd gModuleEnd;

}  // namespace lafrance
