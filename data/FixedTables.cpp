#include "FixedTables.h"

#include <algorithm>
#include <iterator>

namespace {

// The number of the first Kangxi radical with 1, 2, ... 17 strokes.
constexpr int firstRadicalOfStrokes[] = {1, 7, 30, 61, 95, 118, 147, 167, 176, 187, 195, 201, 205, 209, 211, 212, 214};

} // namespace

int kangxiRadicalStrokes(int radicalNumber)
{
    return int(std::upper_bound(std::begin(firstRadicalOfStrokes), std::end(firstRadicalOfStrokes), radicalNumber)
               - std::begin(firstRadicalOfStrokes));
}
