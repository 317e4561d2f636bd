// The built catalogue: its rows, their stored forms, the region sort and back,
// the reads on DEPTS and the program entry.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue_fixture.h"

namespace lafrance::testing {
namespace {

using Table = CatalogueTest;

// The buffer keeps its old record when a read fails, so the loop stops on an error before it
// compares ORDER. ERRORCODE is also read before QueuePointer, which sets it to 0.
TEST_F(Table, Holds105RowsEachAtThePlaceOfItsOrder) {
    EXPECT_EQ(QueueRecords(DEPTS), 105);
    for (std::int32_t n = 1; n <= 105; ++n) {
        QueueGetByPosition(DEPTS, n);
        ASSERT_EQ(ERRORCODE(), 0);
        EXPECT_EQ(DEPTS.buffer.ORDER, n);
        EXPECT_EQ(QueuePointer(DEPTS), n);
    }
}

// One expected row. The three names are written in UTF-8 and go through cp() before the
// comparison; numero is compared as it stands, so its padding must be written out, as in "01 ".
struct RowCase {
    std::int32_t position;
    std::string numero;  // as stored, 3 characters
    const char* nom;
    const char* prefecture;
    const char* regions;
};

// GoogleTest finds this overload through the namespace of RowCase, so it must stay beside the
// struct. Failures then name the position instead of dumping the struct's bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << "position " << c.position; }

class BuiltRow : public CatalogueTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(BuiltRow, HoldsTheValuesAsListedPaddedToTheirFields) {
    const auto& c = GetParam();
    QueueGetByPosition(DEPTS, c.position);
    ASSERT_EQ(ERRORCODE(), 0);
    const DEPTQT& r = DEPTS.buffer;
    EXPECT_EQ(r.NUMERO.view(), c.numero);
    // Wrapping the expected text in a FixedText of the field's width pads it in the same way, so
    // the trailing spaces are compared too: "Ain" becomes three letters and 27 spaces.
    EXPECT_EQ(r.NOM.view(), FixedText<30>(cp(c.nom)).view());
    EXPECT_EQ(r.PREFECTURE.view(), FixedText<50>(cp(c.prefecture)).view());
    EXPECT_EQ(r.REGIONS.view(), FixedText<50>(cp(c.regions)).view());
}

// The two Corsican rows, "2 A" and "2 B", take places 20 and 21, so from there the place runs one
// ahead of the number: 21 stands at 22 and 95 at 96. The overseas numbers follow from 97.
INSTANTIATE_TEST_SUITE_P(Rows, BuiltRow,
                         ::testing::Values(RowCase{1, "01 ", "Ain", "Bourg-en-Bresse", "Rhône-Alpes"},
                                           RowCase{6, "06 ", "Alpes-Maritime", "Nice", "Provence-Alpes-Côte d'Azur"},
                                           RowCase{9, "09 ", "Ariège", "Foix", "Midi-Pyrénées"},
                                           RowCase{19, "19 ", "Corrèze", "Tulle", "Limousin"},
                                           RowCase{20, "2 A", "Corse-du-Sud", "Ajaccio", "Corse"},
                                           RowCase{21, "2 B", "Haute-Corse", "Bastia", "Corse"},
                                           RowCase{22, "21 ", "Côte-d'Or", "Dijon", "Bourgogne"},
                                           RowCase{24, "23 ", "Creuse", "Gueret", "Limousin"},
                                           RowCase{30, "29 ", "Finistère", "Quimper", "Bretagne"},
                                           RowCase{52, "51 ", "Marne", "Châlons-en-Champagne", "Champagne-Ardenne"},
                                           RowCase{76, "75 ", "Paris", "Paris", "Ile\u00ADde-France"},
                                           RowCase{95, "94 ", "Val-de-Marne", "Créteil", "Ile\u00ADde-France"},
                                           RowCase{96, "95 ", "Val-d'Oise", "Pontoise", "Ile\u00ADde-France"},
                                           RowCase{97, "971", "Guadeloupe", "Saint-Claude", "Dom"},
                                           RowCase{101, "975", "Saint-Pierre-et-Miquelon", "Saint-Pierre", "Dom"},
                                           RowCase{102, "976", "Mayotte", "Mamoutzou", "Tom"},
                                           RowCase{104, "986", "Wallis-et-Futuna", "Mta-Utu", "Tom"},
                                           RowCase{105, "987", "Polynésie-Française", "Papeete", "Tom"}));

// The test reads no row first, so the buffer and the pointer are seen just as the build left them,
// on row 105.
TEST_F(Table, BufferHoldsTheLastRowAppended) {
    const DEPTQT& b = DEPTS.buffer;
    EXPECT_EQ(b.ORDER, 105);
    EXPECT_EQ(b.NUMERO.view(), "987");
    EXPECT_EQ(b.NOM.clipped(), cp("Polynésie-Française"));
    EXPECT_EQ(b.PREFECTURE.clipped(), "Papeete");
    EXPECT_EQ(b.REGIONS.clipped(), "Tom");
    EXPECT_EQ(b.NUMXPOS, 0);
    EXPECT_EQ(b.NUMYPOS, 0);
    EXPECT_EQ(b.REGXPOS, 0);
    EXPECT_EQ(b.REGYPOS, 0);
    EXPECT_EQ(b.WAVEFILE.view(), "C:\\WINDOWS\\MEDIA\\987.WAV");
    EXPECT_EQ(QueuePointer(DEPTS), 105);
}

TEST_F(Table, SoundPathIsTheNumberWithoutItsSpaces) {
    for (std::int32_t n = 1; n <= 105; ++n) {
        const DEPTQT& r = row(n);
        std::string number;
        // Inner spaces go as well as trailing ones: "2 A" gives 2A.WAV and "09 " gives 09.WAV,
        // with the leading zero kept.
        for (char c : r.NUMERO.view())
            if (c != ' ') number += c;
        EXPECT_EQ(r.WAVEFILE.view(), "C:\\WINDOWS\\MEDIA\\" + number + ".WAV") << "row " << n;
        // The folder part has 17 characters and ".WAV" has 4, so a two-character number makes 23
        // and a three-digit one, from row 97 on, makes 24.
        EXPECT_EQ(r.WAVEFILE.view().size(), n <= 96 ? 23u : 24u) << "row " << n;
    }
    EXPECT_EQ(row(20).WAVEFILE.view(), "C:\\WINDOWS\\MEDIA\\2A.WAV");
    EXPECT_EQ(row(21).WAVEFILE.view(), "C:\\WINDOWS\\MEDIA\\2B.WAV");
    EXPECT_EQ(row(9).WAVEFILE.view(), "C:\\WINDOWS\\MEDIA\\09.WAV");
}

// A set drops duplicates, so 105 entries mean that no value occurs twice. The keyed reads by
// NUMERO rely on this: each number can lead to one place only.
TEST_F(Table, NumbersAndNamesAreUnique) {
    std::set<std::string> numbers, names;
    for (std::int32_t n = 1; n <= 105; ++n) {
        numbers.insert(row(n).NUMERO.str());
        names.insert(row(n).NOM.str());
    }
    EXPECT_EQ(numbers.size(), 105u);
    EXPECT_EQ(names.size(), 105u);
}

// A map position: both coordinates 0 where there is none, else both within the map.
void expectPlace(std::int32_t x, std::int32_t y, bool none, std::int32_t xLow, std::int32_t xHigh, std::int32_t yLow,
                 std::int32_t yHigh) {
    // Without a place both coordinates must be exactly 0 and the ranges do not apply. The callers'
    // lower bounds are all above 0, so a coordinate left at 0 by mistake cannot pass as a place.
    if (none) {
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        return;
    }
    EXPECT_GE(x, xLow);
    EXPECT_LE(x, xHigh);
    EXPECT_GE(y, yLow);
    EXPECT_LE(y, yHigh);
}

TEST_F(Table, ZeroPositionsOnlyWhereThereIsNoPlaceOnTheMap) {
    const std::set<std::string> noNumberMarker = {"92 ", "93 ", "94 "};
    for (std::int32_t n = 1; n <= 105; ++n) {
        const DEPTQT& r = row(n);
        // The places from 97 on hold Dom and Tom, which have neither a number marker nor a region
        // label.
        const bool overseas = n >= 97;
        const bool noMarker = overseas || noNumberMarker.count(r.NUMERO.str()) > 0;
        // expectPlace does not know which row it checks; the trace adds the row's number to any
        // failure inside it.
        SCOPED_TRACE(r.NUMERO.str());
        // Number markers and region labels lie in separate horizontal bands, 12 to 188 and 232 to
        // 396, so swapped coordinate pairs would fail here.
        expectPlace(r.NUMXPOS, r.NUMYPOS, noMarker, 12, 188, 12, 160);
        expectPlace(r.REGXPOS, r.REGYPOS, overseas, 232, 396, 12, 156);
    }
    // The three without a number marker still have their region's label.
    for (std::int32_t n : {93, 94, 95}) {
        EXPECT_EQ(row(n).REGXPOS, 304);
        EXPECT_EQ(row(n).REGYPOS, 48);
    }
}

TEST_F(Table, RowsOfOneRegionShareTheLabelPosition) {
    std::map<std::string, std::pair<std::int32_t, std::int32_t>> label;
    for (std::int32_t n = 1; n <= 105; ++n) {
        const DEPTQT& r = row(n);
        // emplace keeps an existing entry and returns it, so the first row of a region sets the
        // label and each later row is compared with that one.
        const auto [it, first] = label.emplace(r.REGIONS.str(), std::pair{r.REGXPOS, r.REGYPOS});
        EXPECT_EQ(it->second, (std::pair{r.REGXPOS, r.REGYPOS})) << r.NUMERO.str();
    }
    // The regions are told apart by their stored text, so a single row with a different spelling
    // would add a 25th entry.
    EXPECT_EQ(label.size(), 24u);  // 22 regions, Dom and Tom
}

// Values assigned with and without a trailing space are stored alike.
struct RegionForms {
    const char* region;
    // Must list every row of the region, since the test also compares the list's length with the
    // number of matches in the whole table.
    std::vector<std::int32_t> positions;
};

void PrintTo(const RegionForms& c, std::ostream* os) { *os << c.region; }

class RegionWithTrailingSpace : public CatalogueTest, public ::testing::WithParamInterface<RegionForms> {};

TEST_P(RegionWithTrailingSpace, IsStoredAlikeInEveryRowAndMatchesEitherForm) {
    // The name is used without cp(), which is enough for plain ASCII, the same bytes in cp1252. A
    // region with an accent would have to be converted first.
    const std::string plain = GetParam().region;
    for (std::int32_t n : GetParam().positions) {
        EXPECT_EQ(row(n).REGIONS.view(), FixedText<50>(plain).view()) << "row " << n;
        EXPECT_TRUE(row(n).REGIONS == std::string_view(plain));
        EXPECT_TRUE(row(n).REGIONS == std::string_view(plain + " "));
    }
    std::size_t matching = 0;
    // Each comparison adds 0 or 1. For Limousin the sum must be 3, which shows that no row outside
    // 19, 24 and 88 matches.
    for (std::int32_t n = 1; n <= 105; ++n) matching += row(n).REGIONS == std::string_view(plain + " ");
    EXPECT_EQ(matching, GetParam().positions.size());
}

INSTANTIATE_TEST_SUITE_P(Regions, RegionWithTrailingSpace,
                         ::testing::Values(RegionForms{"Bourgogne", {22, 59, 72, 90}},
                                           RegionForms{"Limousin", {19, 24, 88}}, RegionForms{"Corse", {20, 21}}));

TEST_F(Table, IleDeFranceHoldsTheSoftHyphenAndOneHyphen) {
    // Single characters keep the bytes apart. In one string literal the escape \xAD would also
    // take in the following "de", as both letters are hexadecimal digits.
    const std::string expected = {'\x49', '\x6C', '\x65', '\xAD', '\x64', '\x65', '\x2D',
                                  '\x46', '\x72', '\x61', '\x6E', '\x63', '\x65'};
    int rows = 0;
    for (std::int32_t n = 1; n <= 105; ++n) {
        // The rows are picked by their label position and not by their region, so a row with a
        // wrong spelling is still found and reported.
        if (row(n).REGXPOS != 304 || row(n).REGYPOS != 48) continue;
        ++rows;
        EXPECT_EQ(row(n).REGIONS.clipped(), expected) << row(n).NUMERO.str();
    }
    EXPECT_EQ(rows, 8);
    EXPECT_NE(row(76).REGIONS.clipped(), "Ile-de-France");
}

// Sorted by REGIONS from the ORDER sequence: regions in byte order, and within
// each region the order the table's sort gives.
struct RegionSequence {
    const char* region;
    // Without trailing spaces, as clipped() gives them; the inner space of "2 A" stays.
    std::vector<std::string> numbers;
};

// The order inside a region is part of the expectation. Sorting with equal keys left in ORDER
// would give Aquitaine as 24, 33, 40, 47, 64, but the table's sort puts 64 first, so replacing it
// with a stable sort fails the test.
const std::vector<RegionSequence> kByRegion = {
    {"Alsace", {"67", "68"}},
    {"Aquitaine", {"64", "24", "33", "40", "47"}},
    {"Auvergne", {"43", "15", "03", "63"}},
    {"Basse-Normandie", {"61", "14", "50"}},
    {"Bourgogne", {"21", "58", "71", "89"}},
    {"Bretagne", {"56", "22", "29", "35"}},
    {"Centre", {"36", "37", "28", "41", "45", "18"}},
    {"Champagne-Ardenne", {"08", "10", "51", "52"}},
    {"Corse", {"2 A", "2 B"}},
    {"Dom", {"971", "972", "973", "974", "975"}},
    {"Franche-Comté", {"90", "70", "25", "39"}},
    {"Haute-Normandie", {"27", "76"}},
    {"Ile\u00ADde-France", {"75", "77", "78", "91", "92", "93", "94", "95"}},
    {"Languedoc-Roussillon", {"66", "30", "34", "48", "11"}},
    {"Limousin", {"23", "19", "87"}},
    {"Lorraine", {"88", "54", "55", "57"}},
    {"Midi-Pyrénées", {"65", "81", "82", "09", "12", "46", "31", "32"}},
    {"Nord-Pas-de-Calais", {"62", "59"}},
    {"Pays de la Loire", {"53", "72", "85", "44", "49"}},
    {"Picardie", {"02", "80", "60"}},
    {"Poitou-Charentes", {"79", "86", "16", "17"}},
    {"Provence-Alpes-Côte d'Azur", {"04", "05", "06", "13", "83", "84"}},
    {"Rhône-Alpes", {"69", "73", "74", "01", "07", "26", "42", "38"}},
    {"Tom", {"976", "985", "986", "987"}},
};

TEST_F(Table, SortByRegionGivesTheRegionsInByteOrderAndTheirRowsInTheSortsOrder) {
    QueueSort(DEPTS, {DEPTQT::kRegions});
    ASSERT_EQ(ERRORCODE(), 0);
    ASSERT_EQ(QueueRecords(DEPTS), 105);
    std::int32_t n = 1;
    for (const RegionSequence& region : kByRegion) {
        for (const std::string& number : region.numbers) {
            // Stops the walk if the list has more numbers than the table has rows, before a place
            // past the end is read.
            ASSERT_LE(n, 105);
            EXPECT_EQ(row(n).NUMERO.clipped(), number) << "place " << n << " in " << region.region;
            EXPECT_EQ(row(n).REGIONS.clipped(), cp(region.region)) << "place " << n;
            ++n;
        }
    }
    // n stands one past the last row checked, so 106 means that the list covered all 105 rows and
    // none was left out.
    EXPECT_EQ(n, 106);
    // The walk meets Bretagne's rows as 56, 22, 29, 35, not in ORDER.
    EXPECT_EQ(row(22).NUMERO.view(), "35 ");
}

// ORDER differs in every row, so this sort has no ties and its result does not depend on the
// sequence it starts from. The keyed read then has to find 29 at its built place, 30, again.
TEST_F(Table, SortByOrderAfterTheRegionSortRestoresTheBuiltOrder) {
    QueueSort(DEPTS, {DEPTQT::kRegions});
    QueueSort(DEPTS, {DEPTQT::kOrder});
    ASSERT_EQ(ERRORCODE(), 0);
    for (std::int32_t n = 1; n <= 105; ++n) EXPECT_EQ(row(n).ORDER, n);
    DEPTS.buffer.NUMERO = "29";
    QueueGetByKey(DEPTS, {DEPTQT::kNumero});
    EXPECT_EQ(QueuePointer(DEPTS), 30);
}

// After the sort another row stands at place 30, number 10 of Champagne-Ardenne. A sort that read
// its place again would leave that row in the buffer.
TEST_F(Table, SortLeavesTheBufferAsItWas) {
    QueueGetByPosition(DEPTS, 30);
    QueueSort(DEPTS, {DEPTQT::kRegions});
    EXPECT_EQ(DEPTS.buffer.NUMERO.view(), "29 ");
    EXPECT_EQ(DEPTS.buffer.ORDER, 30);
}

// The region sort puts 67 first because Alsace leads the byte order, and 987 last as the final row
// of Tom. ORDER 105 shows that the read also filled the rest of the buffer.
TEST_F(Table, KeyedReadGivesThePlaceInTheCurrentSequence) {
    QueueSort(DEPTS, {DEPTQT::kRegions});
    DEPTS.buffer.NUMERO = "67";
    QueueGetByKey(DEPTS, {DEPTQT::kNumero});
    EXPECT_EQ(QueuePointer(DEPTS), 1);
    DEPTS.buffer.NUMERO = "987";
    QueueGetByKey(DEPTS, {DEPTQT::kNumero});
    EXPECT_EQ(QueuePointer(DEPTS), 105);
    EXPECT_EQ(DEPTS.buffer.ORDER, 105);
}

struct KeyCase {
    std::string numero;     // as set in the buffer
    // 0 can stand for a miss because places start at 1, and it is also what QueuePointer gives
    // after a keyed read that found nothing.
    std::int32_t position;  // 0: not found
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << escaped(c.numero); }

class KeyedRead : public CatalogueTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyedRead, ComparesNumeroByteForByteTrailingSpacesIgnored) {
    // Loads a known record first, so that a miss can be told from a read that changed the other
    // fields.
    QueueGetByPosition(DEPTS, 50);
    DEPTS.buffer.NUMERO = GetParam().numero;
    QueueGetByKey(DEPTS, {DEPTQT::kNumero});
    const int error = ERRORCODE();  // before QueuePointer sets it to 0
    EXPECT_EQ(QueuePointer(DEPTS), GetParam().position);
    if (GetParam().position == 0) {
        EXPECT_EQ(error, kErrEntryNotFound);
        // After a miss NUMERO still holds the key that was looked for, padded to three characters,
        // beside the other fields of row 50.
        EXPECT_EQ(DEPTS.buffer.NUMERO.view(), FixedText<3>(GetParam().numero).view());
        EXPECT_EQ(DEPTS.buffer.ORDER, 50);  // the rest of the buffer is untouched
        EXPECT_EQ(DEPTS.buffer.NOM.clipped(), "Maine-et-Loire");
    } else {
        EXPECT_EQ(error, 0);
        expectSameRecord(DEPTS.buffer, row(GetParam().position));
    }
}

// Only trailing spaces are forgiven: "09" and "09 " both find row 9, while "2A" lacks the inner
// space, " 29" has a leading one, "9" lacks its zero and "2 a" differs in case.
INSTANTIATE_TEST_SUITE_P(Keys, KeyedRead,
                         ::testing::Values(KeyCase{"2 A", 20}, KeyCase{"2A", 0}, KeyCase{"9", 0}, KeyCase{"09", 9},
                                           KeyCase{"09 ", 9}, KeyCase{"29", 30}, KeyCase{" 29", 0}, KeyCase{"971", 97},
                                           KeyCase{"2 a", 0}, KeyCase{"", 0}));

TEST_F(Table, ReadsOutsideTheTableFailAndKeepTheBuffer) {
    QueueGetByPosition(DEPTS, 30);
    // The places just before and just after the table, and a negative one.
    for (std::int32_t n : {0, 106, -1}) {
        QueueGetByPosition(DEPTS, n);
        EXPECT_EQ(ERRORCODE(), kErrEntryNotFound) << n;
        EXPECT_EQ(DEPTS.buffer.NUMERO.view(), "29 ") << n;
    }
    // Read again on its own because the loop ends with -1. After a read at 0 the queue has no
    // current row, which QueuePointer reports as 0.
    QueueGetByPosition(DEPTS, 0);
    EXPECT_EQ(QueuePointer(DEPTS), 0);
}

// Clearing affects the buffer alone: the stored row 30, the number of rows and the current place
// must all stay.
TEST_F(Table, ClearBufferBlanksTheCurrentRecordOnly) {
    QueueGetByPosition(DEPTS, 30);
    QueueClearBuffer(DEPTS);
    expectSameRecord(DEPTS.buffer, DEPTQT{});
    EXPECT_TRUE(DEPTS.buffer.WAVEFILE.empty());
    EXPECT_TRUE(DEPTS.buffer.PREFECTURE.blank());
    EXPECT_TRUE(DEPTS.buffer.REGIONS.blank());
    EXPECT_EQ(QueueRecords(DEPTS), 105);
    EXPECT_EQ(QueuePointer(DEPTS), 30);
    EXPECT_EQ(row(30).NOM.clipped(), cp("Finistère"));
}

// The buffer is separate from the rows, so it still holds row 30 after the table is emptied and
// after the failed read that follows.
TEST_F(Table, KillQueueRemovesTheRowsAndKeepsTheLastRowRead) {
    QueueGetByPosition(DEPTS, 30);
    KILLQUEUE();
    EXPECT_EQ(QueueRecords(DEPTS), 0);
    QueueGetByPosition(DEPTS, 1);
    EXPECT_EQ(ERRORCODE(), kErrEntryNotFound);
    EXPECT_EQ(DEPTS.buffer.NUMERO.view(), "29 ");
}

// Each leftover would show if the build skipped a field: row 93 needs NUMXPOS 0, not 77, and the
// old path has 36 characters against at most 24 in a real one, so an uncut tail would be seen.
TEST_F(Table, BuildDoesNotDependOnWhatTheBufferHeldBefore) {
    QueueFree(DEPTS);
    DEPTS.buffer.NUMXPOS = 77;
    DEPTS.buffer.PREFECTURE = "left over";
    DEPTS.buffer.WAVEFILE = "C:\\LEFT\\OVER\\AND\\LONGER\\THAN\\ANY.WAV";
    ASSERT_EQ(INITQUEUE(), 1);
    EXPECT_EQ(row(93).NUMXPOS, 0);
    EXPECT_EQ(row(105).WAVEFILE.view(), "C:\\WINDOWS\\MEDIA\\987.WAV");
    for (std::int32_t n = 1; n <= 105; ++n) EXPECT_NE(row(n).PREFECTURE.clipped(), "left over");
}

// The program entry with a stand-in for the window procedure.
std::int32_t gRowsSeenByWindow = -1;
int gWindowRuns = 0;
// Counts the rows while the window runs, the only moment at which the test can see them, since the
// table is empty again once _main returns.
void windowStandIn() {
    ++gWindowRuns;
    gRowsSeenByWindow = QueueRecords(DEPTS);
}

TEST(ProgramEntry, BuildsRunsTheWindowThenEmptiesTheTable) {
    QueueFree(DEPTS);
    gWindowRuns = 0;
    // -1 is no possible row count, so a window that never ran differs from one that found an empty
    // table.
    gRowsSeenByWindow = -1;
    _main(windowStandIn);
    EXPECT_EQ(gWindowRuns, 1);
    EXPECT_EQ(gRowsSeenByWindow, 105);
    EXPECT_EQ(QueueRecords(DEPTS), 0);
}

}  // namespace
}  // namespace lafrance::testing
