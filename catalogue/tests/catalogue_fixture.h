// The fixture of the catalogue tests: every test gets a freshly built DEPTS
// and a sink that records the messages shown.
#pragma once

#include <gtest/gtest.h>

#include "catalogue.h"
#include "recording_sink.h"

namespace lafrance::testing {

// Field by field, naming the field that differs.
inline void expectSameRecord(const DEPTQT& actual, const DEPTQT& expected) {
    EXPECT_EQ(differingField(actual, expected), "")
        << "record " << actual.NUMERO.str() << " against " << expected.NUMERO.str();
}

// DEPTS rebuilt from nothing, as start-up leaves it, with messages recorded.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        QueueFree(DEPTS);
        QueueClearBuffer(DEPTS);
        ASSERT_EQ(INITQUEUE(), 1);
        setMessageSink(&sink);
    }
    void TearDown() override { setMessageSink(nullptr); }

    // The row at position n of the current sequence, read without touching the buffer.
    static const DEPTQT& row(std::int32_t n) { return DEPTS.rowAt(n); }

    RecordingSink sink;
};

}  // namespace lafrance::testing
