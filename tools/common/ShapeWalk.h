#pragma once

#include <memory>
#include <vector>

namespace office {
class Shape;
}

// The order in which the batch tools visit drawing objects: the shapes that
// are not groups first, in their order; then the members of the groups, the
// last group found first (a stack), a group inside a group treated as the
// group's own members are.
std::vector<std::shared_ptr<office::Shape>> shapesInWalkOrder(const std::vector<std::shared_ptr<office::Shape>> &shapes);
