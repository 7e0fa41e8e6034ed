#include "CenterWindow.h"

#include <gtest/gtest.h>

namespace {

struct PlaceCase {
    double screenWidth, screenHeight, windowWidth, windowHeight;
    centerWindow::Place place;
};

void PrintTo(const PlaceCase &c, std::ostream *os)
{
    *os << c.screenWidth << 'x' << c.screenHeight << " / " << c.windowWidth << 'x' << c.windowHeight;
}

class PlaceCases : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceCases, CentresAcrossAndSlightlyAboveTheMiddle)
{
    const PlaceCase &c = GetParam();
    EXPECT_EQ(centerWindow::centredPlace(c.screenWidth, c.screenHeight, c.windowWidth, c.windowHeight), c.place);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, PlaceCases,
    testing::Values(
        PlaceCase{800, 600, 400, 300, {200, 135}},
        // 95 % of 10 is 9.5, rounded to even 10, halved 5; 30 gives 28.5 -> 28 -> 14
        PlaceCase{0, 10, 0, 0, {0, 5}},
        PlaceCase{0, 30, 0, 0, {0, 14}},
        // ties of the window's measures round to even before halving
        PlaceCase{100, 0, 2.5, 0, {50 - 1, 0}},
        PlaceCase{100, 0, 3.5, 0, {50 - 2, 0}},
        // odd whole numbers lose their half
        PlaceCase{801, 601, 401, 301, {400 - 200, 285 - 150}},
        // a window larger than the screen goes above and left of it
        PlaceCase{800, 600, 1001, 1001, {400 - 500, 285 - 500}},
        // 12000 x 9000 twips (800 x 600 pixels at 96 dpi)
        PlaceCase{12000, 9000, 6000, 4500, {3000, 2025}}));

} // namespace

namespace {

// The installer centres on 85 % of the screen's height.
TEST(CentredPlace, OnAShareOfTheHeightOfTheCallersChoice)
{
    EXPECT_EQ(centerWindow::centredPlace(800, 600, 400, 300, 0.85), (centerWindow::Place{200, 105}));
    // 12000 x 9000 twips: 85 % of the height is 7650
    EXPECT_EQ(centerWindow::centredPlace(12000, 9000, 6000, 4500, 0.85), (centerWindow::Place{3000, 1575}));
}

} // namespace
