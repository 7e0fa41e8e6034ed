#pragma once

#include "Story.h"
#include "Table.h"

#include <memory>
#include <vector>

namespace office {

inline constexpr int GroupShapeType = 6;

// A drawing object: a text box, a group of shapes, a table, a picture.
class Shape {
public:
    virtual ~Shape() = default;

    // GroupShapeType for a group; other values are the host's.
    virtual int Type() const = 0;
    // The members of a group, in order; empty for other shapes.
    virtual std::vector<std::shared_ptr<Shape>> GroupItems() = 0;
    virtual bool HasTextFrame() const = 0;
    // The text frame's text; null without a text frame.
    virtual std::shared_ptr<Story> TextFrame() = 0;
    bool HasText()
    {
        auto frame = TextFrame();
        return frame && frame->Length() > 0;
    }
    virtual bool HasTable() const = 0;
    // Null without a table.
    virtual std::shared_ptr<office::Table> Table() = 0;
    // Makes the shape the selection.
    virtual void Select() = 0;
};

} // namespace office
