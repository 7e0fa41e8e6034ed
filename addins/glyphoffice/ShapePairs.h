#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace office {
class Shape;
}

// A shape of the converted copy and the shape at the same place of the source.
using ShapePair = std::pair<std::shared_ptr<office::Shape>, std::shared_ptr<office::Shape>>;
using Shapes = std::vector<std::shared_ptr<office::Shape>>;

// The shapes of two like collections that are no groups, paired, with groups
// taken apart to any depth: first the collections' own shapes, then the
// members of each group, the last group found taken apart first. Whether a
// shape is a group is asked of the copy's shape. The lists grow as needed.
std::vector<ShapePair> ungroupedShapePairs(const Shapes &copy, const Shapes &source);
