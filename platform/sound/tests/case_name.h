// The name of a table case's test: its description, with "_" for what is not
// a letter or digit.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace lafrance::platform::testing {

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

}  // namespace lafrance::platform::testing
