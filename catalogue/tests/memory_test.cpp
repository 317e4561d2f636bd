// The catalogue when memory runs short. This program replaces the global
// operator new so that a test can refuse allocations; it runs on its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "catalogue_fixture.h"

namespace {
bool gRefuseAll = false;
int gRefuseNext = 0;  // allocations still to refuse, one by one
}  // namespace

void* operator new(std::size_t size) {
    if (gRefuseAll) throw std::bad_alloc();
    if (gRefuseNext > 0) {
        --gRefuseNext;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace lafrance::testing {
namespace {

// Every allocation fails while it lives.
struct ShortOfMemory {
    ShortOfMemory() { gRefuseAll = true; }
    ~ShortOfMemory() { gRefuseAll = false; }
    ShortOfMemory(const ShortOfMemory&) = delete;
    ShortOfMemory& operator=(const ShortOfMemory&) = delete;
};

// The table's storage released, as before the first append of the run.
class NoStorage : public ::testing::Test {
protected:
    void SetUp() override {
        QueueDestroy(DEPTS);
        QueueClearBuffer(DEPTS);
    }
    void TearDown() override {
        DEPTS.setChangeListener(nullptr);
        gRefuseNext = 0;
    }
};

TEST_F(NoStorage, AnAppendWithoutMemoryFailsAndAddsNoRow) {
    DEPTS.buffer.NUMERO = "29";
    {
        ShortOfMemory shortage;
        QueueAdd(DEPTS);
    }
    EXPECT_EQ(ERRORCODE(), kErrInsufficientMemory);
    EXPECT_EQ(QueueRecords(DEPTS), 0);
    EXPECT_EQ(DEPTS.buffer.NUMERO.view(), "29 ");
}

TEST_F(NoStorage, BuildWithoutMemoryGivesZero) {
    std::uint8_t built = 1;
    {
        ShortOfMemory shortage;
        built = INITQUEUE();
    }
    EXPECT_EQ(built, 0);
    EXPECT_EQ(QueueRecords(DEPTS), 0);
}

int gWindowRuns = 0;
void windowStandIn() { ++gWindowRuns; }

TEST_F(NoStorage, ProgramWithoutRowsOpensNoWindowAndDoesNotEmptyTheTable) {
    int tableChanges = 0;
    DEPTS.setChangeListener([&tableChanges] { ++tableChanges; });
    gWindowRuns = 0;
    {
        ShortOfMemory shortage;
        _main(windowStandIn);
    }
    EXPECT_EQ(gWindowRuns, 0);
    EXPECT_EQ(tableChanges, 0);  // KILLQUEUE would have removed rows, and said so
    EXPECT_EQ(QueueRecords(DEPTS), 0);
}

// One append refused in the middle of the build: that row is missing, the build
// goes on, and the rows after it keep the ORDER of their place in the built-in table.
TEST_F(NoStorage, BuildGoesOnPastARefusedAppend) {
    int appended = 0;
    DEPTS.setChangeListener([&appended] {
        if (++appended == 5) gRefuseNext = 1;
    });
    EXPECT_EQ(INITQUEUE(), 1);
    DEPTS.setChangeListener(nullptr);
    EXPECT_EQ(gRefuseNext, 0) << "no allocation was refused";
    ASSERT_EQ(QueueRecords(DEPTS), 104);
    std::int32_t missing = 0;
    for (std::int32_t n = 1; n <= 104; ++n) {
        const std::int32_t order = DEPTS.rowAt(n).ORDER;
        if (order != n + (missing != 0 ? 1 : 0)) {
            ASSERT_EQ(missing, 0) << "a second gap at " << n;
            ASSERT_EQ(order, n + 1);
            missing = n;
        }
    }
    EXPECT_GT(missing, 5);
    // Each row kept is the full build's row of the same ORDER, all fields alike.
    std::vector<DEPTQT> kept;
    for (std::int32_t n = 1; n <= 104; ++n) kept.push_back(DEPTS.rowAt(n));
    QueueFree(DEPTS);
    ASSERT_EQ(INITQUEUE(), 1);
    for (const DEPTQT& r : kept) expectSameRecord(r, DEPTS.rowAt(r.ORDER));
}

TEST_F(NoStorage, SortWithoutMemoryFailsAndKeepsTheSequence) {
    ASSERT_EQ(INITQUEUE(), 1);
    {
        ShortOfMemory shortage;
        QueueSort(DEPTS, {DEPTQT::kRegions});
    }
    EXPECT_EQ(ERRORCODE(), kErrInsufficientMemory);
    for (std::int32_t n = 1; n <= 105; ++n) EXPECT_EQ(DEPTS.rowAt(n).ORDER, n);
}

}  // namespace
}  // namespace lafrance::testing
