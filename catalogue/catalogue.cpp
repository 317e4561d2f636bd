#include "catalogue.h"

#include <array>

#include "cp1252.h"

namespace lafrance {

namespace {

struct BuiltInRow {
    cp1252::Text<3> numero;
    cp1252::Text<30> nom;
    cp1252::Text<50> prefecture;
    cp1252::Text<50> regions;
    std::int32_t numX, numY, regX, regY;
};

constexpr BuiltInRow kRows[] = {
#include "departements.inc"
};

// Built without the heap, so that the build goes on when memory is short.
NulTerminatedText<256> wavePath(std::string_view numero) {
    std::array<char, 64> path{};
    std::size_t n = 0;
    for (char c : kWaveFolder) path[n++] = c;
    for (char c : numero)
        if (c != ' ') path[n++] = c;
    for (char c : kWaveSuffix) path[n++] = c;
    return NulTerminatedText<256>(std::string_view(path.data(), n));
}

}  // namespace

std::uint8_t INITQUEUE() {
    std::int16_t count = 0;
    for (const BuiltInRow& row : kRows) {
        // Every field is set for every row; the buffer is not cleared in between.
        // No append's outcome is examined: ORDER follows the row, not the successes.
        ++count;
        DEPTS.buffer.ORDER = count;
        DEPTS.buffer.NUMERO = row.numero.view();
        DEPTS.buffer.NUMXPOS = row.numX;
        DEPTS.buffer.NUMYPOS = row.numY;
        DEPTS.buffer.NOM = row.nom.view();
        DEPTS.buffer.PREFECTURE = row.prefecture.view();
        DEPTS.buffer.REGIONS = row.regions.view();
        DEPTS.buffer.REGXPOS = row.regX;
        DEPTS.buffer.REGYPOS = row.regY;
        DEPTS.buffer.WAVEFILE = wavePath(row.numero.view());
        QueueAdd(DEPTS);
    }
    return QueueRecords(DEPTS) != 0 ? 1 : 0;
}

void KILLQUEUE() { QueueFree(DEPTS); }

void _main(void (*showQueue)()) {
    if (INITQUEUE() == 0) return;
    showQueue();
    KILLQUEUE();
}

}  // namespace lafrance
