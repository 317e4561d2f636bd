// The table operations on a table of their own: reads, failures, ERRORCODE and
// the sort's order, including its order among equal keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "queue.h"
#include "text.h"

namespace lafrance {
namespace {

// Field 1: the sort key; field 2: which row it is; field 3: a text.
struct Row {
    // Signed and freely repeated, so that tables can hold ties.
    std::int32_t key = 0;
    // Tells rows with equal keys apart, which makes their order after a sort visible.
    std::int32_t id = 0;
    // Always four characters wide: a shorter text is filled up with spaces, so "ab" reads back as
    // "ab  ".
    FixedText<4> name;

    // Queue::compare strips the minus sign of a descending field before it calls this, so the
    // cases are positive numbers only. An unknown field counts as a tie and leaves the decision to
    // the next field of the key.
    static std::strong_ordering compareField(const Row& a, const Row& b, int field) {
        switch (field) {
            case 1: return a.key <=> b.key;
            case 2: return a.id <=> b.id;
            case 3: return compareText(a.name, b.name);
            default: return std::strong_ordering::equal;
        }
    }
    // The Queue constructor and clearBuffer() call this on the buffer; the name becomes four
    // spaces, not an empty text.
    void clear() {
        key = id = 0;
        name.clear();
    }
};

using RowQueue = Queue<Row>;

// Goes through the buffer, the only way into the table, so the buffer still holds the new row
// afterwards and the position is on it.
void append(RowQueue& q, std::int32_t key, std::int32_t id, std::string_view name = "") {
    q.buffer.key = key;
    q.buffer.id = id;
    q.buffer.name = name;
    QueueAdd(q);
}

// The ids in the current sequence, read without touching the buffer.
std::vector<std::int32_t> ids(const RowQueue& q) {
    std::vector<std::int32_t> out;
    // Positions are 1-based and follow the current sequence, so after a sort this gives the sorted
    // order and not the order of insertion.
    for (std::int32_t i = 1; i <= q.count(); ++i) out.push_back(q.rowAt(i).id);
    return out;
}

// Appends rows with these keys; ids are their places 1, 2, 3 ...
RowQueue tableOfKeys(const std::vector<std::int32_t>& keys) {
    // The table comes back with its last row in the buffer and the position on that row; tests
    // that need another start read a row first.
    RowQueue q;
    for (std::size_t i = 0; i < keys.size(); ++i) append(q, keys[i], static_cast<std::int32_t>(i + 1));
    return q;
}

// The buffer is cleared by the constructor, so a row can be added before anything was read.
TEST(Queue, StartsEmptyWithAClearedBuffer) {
    RowQueue q;
    EXPECT_EQ(QueueRecords(q), 0);
    EXPECT_EQ(QueuePointer(q), 0);
    EXPECT_EQ(q.buffer.key, 0);
    EXPECT_EQ(q.buffer.name.view(), "    ");
}

TEST(Queue, AddCopiesTheBufferAndLeavesItAsItWas) {
    RowQueue q;
    append(q, 7, 1, "ab");
    append(q, 5, 2, "cd");
    EXPECT_EQ(ERRORCODE(), 0);
    EXPECT_EQ(QueueRecords(q), 2);
    EXPECT_EQ(QueuePointer(q), 2);
    EXPECT_EQ(q.buffer.id, 2);
    EXPECT_EQ(q.buffer.name.view(), "cd  ");
    q.buffer.name = "zz";  // a row is a copy: changing the buffer changes no row
    EXPECT_EQ(q.rowAt(2).name.view(), "cd  ");
    EXPECT_EQ(q.rowAt(1).key, 7);
}

// Row 2 is neither the first nor the last, so the values cannot be those the last append left in
// the buffer.
TEST(Queue, GetByPositionLoadsTheWholeRow) {
    RowQueue q = tableOfKeys({10, 20, 30});
    QueueGetByPosition(q, 2);
    EXPECT_EQ(ERRORCODE(), 0);
    EXPECT_EQ(q.buffer.key, 20);
    EXPECT_EQ(q.buffer.id, 2);
    EXPECT_EQ(QueuePointer(q), 2);
}

// A position outside 1 to count(), and where the failed read leaves the pointer: 0 moves it to 0,
// other bad values leave it where it was.
struct BadPosition {
    std::int32_t n;
    std::int32_t positionAfter;  // from position 2
};

void PrintTo(const BadPosition& c, std::ostream* os) { *os << c.n; }

class QueueBadPosition : public ::testing::TestWithParam<BadPosition> {};

TEST_P(QueueBadPosition, FailsWithEntryNotFoundAndKeepsTheBuffer) {
    RowQueue q = tableOfKeys({10, 20, 30});
    // Position 2 differs both from 0 and from the last row, 3, so a kept pointer can be told from
    // a reset one.
    QueueGetByPosition(q, 2);
    q.buffer.key = 99;  // a value no row has, to see that nothing is copied
    QueueGetByPosition(q, GetParam().n);
    EXPECT_EQ(ERRORCODE(), kErrEntryNotFound);
    EXPECT_EQ(q.buffer.key, 99);
    EXPECT_EQ(q.buffer.id, 2);
    EXPECT_EQ(QueuePointer(q), GetParam().positionAfter);
}

// 4 is just past the three rows. The two extremes must be refused before n - 1 is computed, which
// would overflow for INT32_MIN.
INSTANTIATE_TEST_SUITE_P(Positions, QueueBadPosition,
                         ::testing::Values(BadPosition{0, 0}, BadPosition{4, 2}, BadPosition{-1, 2},
                                           BadPosition{INT32_MIN, 2}, BadPosition{INT32_MAX, 2}));

// With no rows even position 1 lies beyond count().
TEST(Queue, GetByPositionOnAnEmptyTableFails) {
    RowQueue q;
    QueueGetByPosition(q, 1);
    EXPECT_EQ(ERRORCODE(), kErrEntryNotFound);
}

// The key is field 3 alone, so the name in the buffer selects the row and the other fields are
// filled from it.
TEST(Queue, GetByKeyFindsTheRowAndItsPlace) {
    RowQueue q;
    append(q, 1, 1, "a");
    append(q, 2, 2, "b c");
    append(q, 3, 3, "B");
    // Sets key and id to 0, so that the values checked below can only come from the row found.
    q.buffer.clear();
    q.buffer.name = "b c ";  // trailing spaces do not count
    QueueGetByKey(q, {3});
    EXPECT_EQ(ERRORCODE(), 0);
    EXPECT_EQ(q.buffer.id, 2);
    EXPECT_EQ(q.buffer.key, 2);
    EXPECT_EQ(QueuePointer(q), 2);
}

TEST(Queue, GetByKeyFailureKeepsTheSoughtKeyAndZeroesThePosition) {
    RowQueue q;
    append(q, 1, 1, "a");
    append(q, 2, 2, "B");
    // Puts the pointer on row 1 first, so that the 0 expected at the end is seen to be set by the
    // failed search.
    QueueGetByPosition(q, 1);
    q.buffer.name = "b";  // no folding of case
    QueueGetByKey(q, {3});
    EXPECT_EQ(ERRORCODE(), kErrEntryNotFound);
    EXPECT_EQ(q.buffer.name.view(), "b   ");
    EXPECT_EQ(q.buffer.id, 1);
    EXPECT_EQ(QueuePointer(q), 0);
}

// The search loop never runs, which must end in the same failure as a search without a match.
TEST(Queue, GetByKeyOnAnEmptyTableFails) {
    RowQueue q;
    QueueGetByKey(q, {1});
    EXPECT_EQ(ERRORCODE(), kErrEntryNotFound);
    EXPECT_EQ(QueuePointer(q), 0);
}

// Both fields must match: the name "x" alone would stop at row 1, whose key is 1 and not 2.
TEST(Queue, GetByKeyOnSeveralFields) {
    RowQueue q;
    append(q, 1, 1, "x");
    append(q, 1, 2, "y");
    append(q, 2, 3, "x");
    q.buffer.key = 2;
    q.buffer.name = "x";
    QueueGetByKey(q, {1, 3});
    EXPECT_EQ(ERRORCODE(), 0);
    EXPECT_EQ(q.buffer.id, 3);
}

// Each operation is run with error 30 left over from a failed read; without its own reset the old
// number would show through.
TEST(Queue, ErrorCodeIsResetByTheNextOperation) {
    RowQueue q = tableOfKeys({1});
    // ASSERT_EQ needs a function returning void, and a failure in here leaves only the lambda, not
    // the test.
    const auto fail = [&] {
        QueueGetByPosition(q, 5);
        ASSERT_EQ(ERRORCODE(), kErrEntryNotFound);
    };
    fail();
    QueueRecords(q);
    EXPECT_EQ(ERRORCODE(), 0);
    fail();
    QueuePointer(q);
    EXPECT_EQ(ERRORCODE(), 0);
    fail();
    // One row needs no sorting, yet the error must be reset before sort() returns early.
    QueueSort(q, {1});
    EXPECT_EQ(ERRORCODE(), 0);
    fail();
    QueueAdd(q);
    EXPECT_EQ(ERRORCODE(), 0);
    fail();
    QueueGetByPosition(q, 1);
    EXPECT_EQ(ERRORCODE(), 0);
    fail();
    q.buffer.key = 1;
    QueueGetByKey(q, {1});
    EXPECT_EQ(ERRORCODE(), 0);
    fail();
    QueueFree(q);
    EXPECT_EQ(ERRORCODE(), 0);
}

// These two do not touch the error number, so a caller can still read the failure after cleaning
// up.
TEST(Queue, ClearBufferAndDestroyLeaveErrorCodeAlone) {
    RowQueue q = tableOfKeys({1});
    QueueGetByPosition(q, 5);
    QueueClearBuffer(q);
    EXPECT_EQ(ERRORCODE(), kErrEntryNotFound);
    QueueDestroy(q);
    EXPECT_EQ(ERRORCODE(), kErrEntryNotFound);
}

// The position stays at 1 although the buffer no longer holds row 1: the two are tied together
// only at the moment of a read or an append.
TEST(Queue, ClearBufferTouchesOnlyTheBuffer) {
    RowQueue q = tableOfKeys({10, 20});
    QueueGetByPosition(q, 1);
    QueueClearBuffer(q);
    EXPECT_EQ(q.buffer.key, 0);
    EXPECT_EQ(q.buffer.name.view(), "    ");
    EXPECT_EQ(QueueRecords(q), 2);
    EXPECT_EQ(QueuePointer(q), 1);
    EXPECT_EQ(q.rowAt(1).key, 10);
}

TEST(Queue, FreeRemovesTheRowsAndKeepsTheBuffer) {
    RowQueue q = tableOfKeys({10, 20});
    // Loads key 10, since the buffer still has 20 from the last append; the check after QueueFree
    // then shows that the buffer survives.
    QueueGetByPosition(q, 1);
    QueueFree(q);
    EXPECT_EQ(QueueRecords(q), 0);
    EXPECT_EQ(q.buffer.key, 10);
    QueueGetByPosition(q, 1);
    EXPECT_EQ(ERRORCODE(), kErrEntryNotFound);
    append(q, 5, 9);  // and the table can be filled again
    EXPECT_EQ(QueueRecords(q), 1);
    EXPECT_EQ(q.rowAt(1).id, 9);
}

// The vectors give up their storage but stay usable, so an append afterwards starts a new table at
// row 1.
TEST(Queue, DestroyReleasesEverything) {
    RowQueue q = tableOfKeys({10, 20});
    QueueDestroy(q);
    EXPECT_EQ(QueueRecords(q), 0);
    append(q, 5, 9);
    EXPECT_EQ(QueueRecords(q), 1);
}

// The counter rises by one for each append, for the sort and for the free: 2, 3, then 4.
TEST(Queue, ChangeListenerHearsEveryChangeOfRowsOrSequence) {
    RowQueue q;
    int changes = 0;
    q.setChangeListener([&] { ++changes; });
    append(q, 2, 1);
    append(q, 1, 2);
    EXPECT_EQ(changes, 2);
    QueueSort(q, {1});
    EXPECT_EQ(changes, 3);
    QueueGetByPosition(q, 1);  // reads change nothing
    // Key 2 belongs to a row in the table, so the keyed read succeeds and moves the position,
    // still without a call to the listener.
    q.buffer.key = 2;
    QueueGetByKey(q, {1});
    EXPECT_EQ(changes, 3);
    QueueFree(q);
    EXPECT_EQ(changes, 4);
}

// Sorting: the rows' keys, and the ids in the sorted sequence.
struct SortCase {
    const char* what;
    std::vector<std::int32_t> keys;
    // Field numbers in order of weight, as Queue::compare takes them; a negative number sorts that
    // field downwards.
    std::vector<int> fields;
    // Ids are the original places, so they show the order among equal keys, which the keys alone
    // would hide.
    std::vector<std::int32_t> expectedIds;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.what; }

class QueueSortOrder : public ::testing::TestWithParam<SortCase> {};

// Calls sort() directly because QueueSort takes an initializer list, which a vector cannot become,
// while it does convert to the span.
TEST_P(QueueSortOrder, GivesThisSequence) {
    RowQueue q = tableOfKeys(GetParam().keys);
    q.sort(GetParam().fields);
    EXPECT_EQ(ERRORCODE(), 0);
    EXPECT_EQ(ids(q), GetParam().expectedIds) << GetParam().what;
    // The rows themselves are untouched: each id keeps its key.
    for (std::int32_t i = 1; i <= q.count(); ++i)
        EXPECT_EQ(q.rowAt(i).key, GetParam().keys[static_cast<std::size_t>(q.rowAt(i).id - 1)]);
}

// Up to nine rows are sorted by insertion alone; ten are the fewest that get split, into places
// 1..5 and 6..10. In the last case the halves are (1 2 8 9 9) and (3 4 5 6 7): rows 1 and 2 stay,
// rows 6 to 10 follow in one run, and the saved left rows 3, 4 and 5 fill the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueSortOrder,
    ::testing::Values(
        SortCase{"empty", {}, {1}, {}}, SortCase{"one row", {5}, {1}, {1}},
        SortCase{
            "insertion: a row goes behind the earlier rows equal to it", {3, 1, 2, 1, 3, 2}, {1}, {2, 4, 3, 6, 1, 5}},
        SortCase{"descending", {3, 1, 2, 1, 3, 2}, {-1}, {1, 5, 3, 6, 2, 4}},
        SortCase{"nine rows, all by insertion", {9, 8, 7, 6, 5, 4, 3, 2, 1}, {1}, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
        SortCase{"ten equal rows: the merge finds them in order",
                 {4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
                 {1},
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // Halves 1..5 = (1 2 2 3 3) and 6..10 = (2 2 3 4 4). The first right row (6) goes in
        // before the first greater left row (4); row 8 equals row 4 but, taken in the run
        // of right rows, goes ahead of it: a stable sort would put 4 and 5 before 8.
        SortCase{"merge: a right row goes ahead of an equal left row",
                 {1, 2, 2, 3, 3, 2, 2, 3, 4, 4},
                 {1},
                 {1, 2, 3, 6, 7, 8, 4, 5, 9, 10}},
        // Halves (1 3 3 5 5) and (2 3 4 6 6): right 6 (2) first; left 2 (3) is greater than
        // or equal to right 7 (3), so the right run goes on with 7 before the equal left rows.
        SortCase{"merge alternating runs", {1, 3, 3, 5, 5, 2, 3, 4, 6, 6}, {1}, {1, 6, 7, 2, 3, 8, 4, 5, 9, 10}},
        SortCase{"merge: left half used up, the rest of the right keeps its places",
                 {5, 6, 7, 8, 9, 1, 10, 11, 12, 13},
                 {1},
                 {6, 1, 2, 3, 4, 5, 7, 8, 9, 10}},
        SortCase{"merge: right half used up, the rest of the left follows",
                 {1, 2, 8, 9, 9, 3, 4, 5, 6, 7},
                 {1},
                 {1, 2, 6, 7, 8, 9, 10, 3, 4, 5}}));

// Key 1 has rows 2 ("b") and 4 ("a"), key 2 has rows 1 ("b") and 3 ("a"). The -3 puts "b" before
// "a" within each key, giving 2 4 1 3; with 3 it would be 4 2 3 1.
TEST(Queue, SortByTwoFieldsSecondBreaksTies) {
    RowQueue q;
    append(q, 2, 1, "b");
    append(q, 1, 2, "b");
    append(q, 2, 3, "a");
    append(q, 1, 4, "a");
    QueueSort(q, {1, -3});
    EXPECT_EQ(ids(q), (std::vector<std::int32_t>{2, 4, 1, 3}));
}

// Sorting by key gives ids 2 3 1, so position 1 is the row with key 10 and key 30 is found at
// place 3. Sorting by field 2 then restores the order of insertion.
TEST(Queue, SortedSequenceIsWhatPositionsAndKeyedReadsReferTo) {
    RowQueue q = tableOfKeys({30, 10, 20});
    QueueSort(q, {1});
    QueueGetByPosition(q, 1);
    EXPECT_EQ(q.buffer.id, 2);
    q.buffer.key = 30;
    QueueGetByKey(q, {1});
    EXPECT_EQ(QueuePointer(q), 3);
    QueueSort(q, {2});
    EXPECT_EQ(ids(q), (std::vector<std::int32_t>{1, 2, 3}));
}

// Large tables of random keys with many ties: the result is a reordering of the
// rows, ordered by the key, whatever the split points.
TEST(Queue, SortOrdersLargeTablesWithTies) {
    // A fixed seed gives the same keys on every run, so a failure can be repeated.
    std::mt19937 random(1252);
    // 10 is the smallest size that merges. 19 splits into 10 and 9, so one half is split again,
    // and 20 splits both halves again.
    for (int size : {10, 11, 19, 20, 21, 105, 257, 1000}) {
        std::vector<std::int32_t> keys(static_cast<std::size_t>(size));
        // Seven different keys make ties certain even with ten rows.
        for (auto& k : keys) k = static_cast<std::int32_t>(random() % 7);
        for (int direction : {1, -1}) {
            RowQueue q = tableOfKeys(keys);
            // The temporary vector lives until the end of the statement, long enough for the span
            // sort() takes.
            q.sort(std::vector<int>{direction});
            std::vector<std::int32_t> seen = ids(q);
            for (std::size_t i = 1; i < seen.size(); ++i) {
                // Ids count from 1 and keys from 0.
                const auto before = keys[static_cast<std::size_t>(seen[i - 1] - 1)];
                const auto after = keys[static_cast<std::size_t>(seen[i] - 1)];
                ASSERT_TRUE(direction > 0 ? before <= after : before >= after) << "size " << size << " place " << i;
            }
            // Ordered keys alone would not reveal a row lost or doubled in a merge; the sorted ids
            // must be exactly 1 to size.
            std::sort(seen.begin(), seen.end());
            std::vector<std::int32_t> all(static_cast<std::size_t>(size));
            for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::int32_t>(i + 1);
            ASSERT_EQ(seen, all) << "size " << size;
        }
    }
}

}  // namespace
}  // namespace lafrance
