/*
 * A slide as an interface: its shapes, and making it the selection.
 */
#pragma once

#include "Shape.h"

#include <memory>
#include <vector>

namespace office {

class Slide {
public:
    virtual ~Slide() = default;

    virtual std::vector<std::shared_ptr<Shape>> Shapes() = 0;
    virtual void Select() = 0;
};

} // namespace office
