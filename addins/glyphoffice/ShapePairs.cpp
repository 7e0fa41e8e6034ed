/*
 * Flattens two like shape collections into copy/source pairs of non-group shapes, keeping pending
 * group pairs on a stack so that groups nested to any depth are taken apart without recursion.
 */
#include "ShapePairs.h"

#include "office/Shape.h"

std::vector<ShapePair> ungroupedShapePairs(const Shapes &copy, const Shapes &source)
{
    std::vector<ShapePair> groups; // a stack
    std::vector<ShapePair> shapes;
    const auto sort = [&](const Shapes &copyShapes, const Shapes &sourceShapes) {
        // Pairing stops at the shorter collection, so extra shapes on either side are dropped.
        for (size_t i = 0; i < copyShapes.size() && i < sourceShapes.size(); ++i)
            (copyShapes[i]->Type() == office::GroupShapeType ? groups : shapes).emplace_back(copyShapes[i], sourceShapes[i]);
    };
    sort(copy, source);
    while (!groups.empty()) {
        const ShapePair group = groups.back();
        groups.pop_back();
        sort(group.first->GroupItems(), group.second->GroupItems());
    }
    return shapes;
}
