/*
 * Checks fitStrokeGroups on small levels of stroke counts. Each case gives the reference counts
 * and the counts expected back, covering agreeing counts, a count off inside a group, unknown
 * counts given as 0, where groups begin, a count raised to its group, and an empty level.
 */
#include "StrokeGroups.h"

#include <gtest/gtest.h>

namespace {

struct Fit {
    const char *name;
    std::vector<int> reference;
    std::vector<int> fitted;
};

void PrintTo(const Fit &fit, std::ostream *os)
{
    *os << fit.name;
}

class StrokeGroups : public testing::TestWithParam<Fit>
{
};

TEST_P(StrokeGroups, FitsTheCodeOrder)
{
    EXPECT_EQ(fitStrokeGroups(GetParam().reference), GetParam().fitted);
}

// Tests are named by index because the case names hold spaces, which gtest names cannot.
INSTANTIATE_TEST_SUITE_P(
    Levels, StrokeGroups,
    testing::Values(Fit{"agreeing counts stay", {1, 2, 2, 3, 7}, {1, 2, 2, 3, 7}},
                    Fit{"a count off inside a group takes the group's", {3, 3, 5, 3, 3, 4, 4}, {3, 3, 3, 3, 3, 4, 4}},
                    Fit{"unknown counts take the group around them", {2, 0, 2, 3, 0, 3}, {2, 2, 2, 3, 3, 3}},
                    Fit{"groups begin where most counts step up", {4, 4, 6, 4, 5, 5, 7, 5, 5}, {4, 4, 4, 4, 5, 5, 5, 5, 5}},
                    Fit{"a count below its group is raised", {6, 6, 4, 6, 8}, {6, 6, 6, 6, 8}},
                    Fit{"an empty level", {}, {}}),
    [](const testing::TestParamInfo<Fit> &info) { return "Case" + std::to_string(info.index); });

} // namespace
