/*
 * Flattens shapes into a visiting list. Non-group shapes are appended as they are met, groups are
 * pushed on a stack, and each popped group's items are sorted the same way until the stack is
 * empty.
 */
#include "ShapeWalk.h"

#include "office/Shape.h"

std::vector<std::shared_ptr<office::Shape>> shapesInWalkOrder(const std::vector<std::shared_ptr<office::Shape>> &shapes)
{
    std::vector<std::shared_ptr<office::Shape>> groups;
    std::vector<std::shared_ptr<office::Shape>> ordered;
    const auto sort = [&](const std::vector<std::shared_ptr<office::Shape>> &items) {
        for (const auto &shape : items)
            (shape->Type() == office::GroupShapeType ? groups : ordered).push_back(shape);
    };
    sort(shapes);
    while (!groups.empty()) {
        const std::shared_ptr<office::Shape> group = groups.back();
        groups.pop_back();
        sort(group->GroupItems());
    }
    return ordered;
}
