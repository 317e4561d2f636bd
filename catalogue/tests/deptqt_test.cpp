// The département record's own fields and a fresh table of them.
#include <gtest/gtest.h>

#include <string>

#include "deptqt.h"

namespace lafrance {
namespace {

// The record's own field comparison, which the sorts and keyed reads of the catalogue use.
TEST(DeptqtFields, CompareByValueOrByteOrder) {
    DEPTQT a, b;
    a.ORDER = -1;
    b.ORDER = 2;
    EXPECT_TRUE(DEPTQT::compareField(a, b, DEPTQT::kOrder) < 0);
    a.NUMXPOS = -5;
    b.NUMXPOS = -6;
    EXPECT_TRUE(DEPTQT::compareField(a, b, DEPTQT::kNumXPos) > 0);
    a.REGIONS = "Tom";
    b.REGIONS = "Rh\xF4ne-Alpes";
    EXPECT_TRUE(DEPTQT::compareField(a, b, DEPTQT::kRegions) > 0);
    a.NOM = "\xC9";  // É after every ASCII letter
    b.NOM = "z";
    EXPECT_TRUE(DEPTQT::compareField(a, b, DEPTQT::kNom) > 0);
    a.NUMERO = "2 A";
    b.NUMERO = "2A";
    EXPECT_TRUE(DEPTQT::compareField(a, b, DEPTQT::kNumero) < 0);
    a.PREFECTURE = "Paris";
    b.PREFECTURE = "Paris   ";
    EXPECT_TRUE(DEPTQT::compareField(a, b, DEPTQT::kPrefecture) == 0);
}

TEST(DeptqtFields, ClearGivesSpacesEmptyPathAndZeros) {
    DEPTQT r;
    r.ORDER = 3;
    r.NUMERO = "29";
    r.NOM = "x";
    r.PREFECTURE = "y";
    r.REGIONS = "z";
    r.NUMXPOS = r.NUMYPOS = r.REGXPOS = r.REGYPOS = 9;
    r.WAVEFILE = "C:\\A.WAV";
    r.clear();
    EXPECT_EQ(r.ORDER, 0);
    EXPECT_EQ(r.NUMERO.view(), "   ");
    EXPECT_EQ(r.NOM.view(), std::string(30, ' '));
    EXPECT_EQ(r.PREFECTURE.view(), std::string(50, ' '));
    EXPECT_EQ(r.REGIONS.view(), std::string(50, ' '));
    EXPECT_EQ(r.NUMXPOS + r.NUMYPOS + r.REGXPOS + r.REGYPOS, 0);
    EXPECT_TRUE(r.WAVEFILE.empty());
}

// A freshly started catalogue, as the module start leaves it.
TEST(DeptQueue, FreshTableHasNoRowsAndABlankBuffer) {
    DeptQueue q;
    EXPECT_EQ(QueueRecords(q), 0);
    EXPECT_EQ(q.buffer.NUMERO.view(), "   ");
    EXPECT_EQ(q.buffer.NOM.view(), std::string(30, ' '));
    EXPECT_EQ(q.buffer.PREFECTURE.view(), std::string(50, ' '));
    EXPECT_EQ(q.buffer.REGIONS.view(), std::string(50, ' '));
    EXPECT_TRUE(q.buffer.WAVEFILE.empty());
    EXPECT_EQ(q.buffer.ORDER, 0);
    EXPECT_EQ(q.buffer.NUMXPOS + q.buffer.NUMYPOS + q.buffer.REGXPOS + q.buffer.REGYPOS, 0);
}

}  // namespace
}  // namespace lafrance
