#pragma once

#include <vector>

// Stroke counts of standard Big5 characters read from their place in the
// code. Within each level (A440-C67E, C940-F9D5) Big5 orders its characters
// by stroke count, so a level is a run of stroke groups, each beginning at
// the first character with that many strokes. The group boundaries are
// derived from reference counts (the lengths of the stroke sequences): the
// non-decreasing step function over the level that agrees with the most
// reference counts. Characters whose own reference count is off (a stroke
// counted differently, a slip in the data) so take the count of the group
// Big5 put them in.
//
// referenceCounts holds, in code order, one level's reference counts (0 where
// unknown); the result holds the fitted count of each. Among equally good
// fits the one with the lower counts wins.
std::vector<int> fitStrokeGroups(const std::vector<int> &referenceCounts);
