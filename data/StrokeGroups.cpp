#include "StrokeGroups.h"

#include <algorithm>

std::vector<int> fitStrokeGroups(const std::vector<int> &referenceCounts)
{
    const size_t count = referenceCounts.size();
    if (count == 0)
        return {};
    // Stroke counts 1 to maxStrokes; score[i][s]: the most agreements among
    // characters 0..i when character i has s strokes; from[i][s]: the count
    // of character i - 1 on that best path.
    const int maxStrokes = std::max(1, *std::max_element(referenceCounts.begin(), referenceCounts.end()));
    std::vector<std::vector<int>> score(count, std::vector<int>(maxStrokes + 1));
    std::vector<std::vector<int>> from(count, std::vector<int>(maxStrokes + 1));
    for (size_t i = 0; i < count; ++i) {
        int bestBefore = -1;
        int bestBeforeStrokes = 1;
        for (int strokes = 1; strokes <= maxStrokes; ++strokes) {
            if (i > 0 && score[i - 1][strokes] > bestBefore) {
                bestBefore = score[i - 1][strokes];
                bestBeforeStrokes = strokes;
            }
            score[i][strokes] = std::max(bestBefore, 0) + (referenceCounts[i] == strokes ? 1 : 0);
            from[i][strokes] = bestBeforeStrokes;
        }
    }
    const std::vector<int> &last = score[count - 1];
    int strokes = int(std::max_element(last.begin() + 1, last.end()) - last.begin());
    std::vector<int> fitted(count);
    for (size_t i = count; i-- > 0;) {
        fitted[i] = strokes;
        strokes = from[i][strokes];
    }
    return fitted;
}
