#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

// A parameterised case's test name made of its label: each run of characters other than letters
// and digits becomes one underscore, so the listed names stay the same from build to build.
inline std::string caseNameOf(std::string_view label)
{
    std::string name;
    for (const char c : label) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

// The last argument of INSTANTIATE_TEST_SUITE_P for cases that carry a `label`.
struct CaseNameFromLabel {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return caseNameOf(info.param.label);
    }
};
