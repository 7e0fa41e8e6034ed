/*
 * Implements the shape factories and the per-shape operations. Attaching state and cloning both
 * recurse through group items, the text frame and the table. Selecting a shape asks the document's
 * window selection, reached through the attached state, to switch to shapes.
 */
#include "MemoryShape.h"

#include "MemorySelection.h"

namespace office::memory {

std::shared_ptr<MemoryShape> MemoryShape::textBox(std::shared_ptr<MemoryStory> text)
{
    // Created with new because the constructor is private and out of make_shared's reach.
    std::shared_ptr<MemoryShape> shape(new MemoryShape(TextBoxType));
    shape->text_ = std::move(text);
    return shape;
}

std::shared_ptr<MemoryShape> MemoryShape::group(std::vector<std::shared_ptr<MemoryShape>> items)
{
    std::shared_ptr<MemoryShape> shape(new MemoryShape(GroupShapeType));
    shape->items_ = std::move(items);
    return shape;
}

std::shared_ptr<MemoryShape> MemoryShape::table(std::shared_ptr<MemoryTable> table)
{
    std::shared_ptr<MemoryShape> shape(new MemoryShape(TableType));
    shape->table_ = std::move(table);
    return shape;
}

std::shared_ptr<MemoryShape> MemoryShape::picture()
{
    return std::shared_ptr<MemoryShape>(new MemoryShape(PictureType));
}

std::vector<std::shared_ptr<Shape>> MemoryShape::GroupItems()
{
    return {items_.begin(), items_.end()};
}

void MemoryShape::Select()
{
    // Does nothing until the shape is attached and while the window's selection no longer exists.
    if (state_)
        if (auto selection = state_->selection.lock())
            selection->selectShapes();
}

void MemoryShape::attach(const std::shared_ptr<MemoryDocumentState>& state)
{
    state_ = state;
    if (text_)
        text_->attach(state);
    if (table_)
        table_->attach(state);
    // Group members receive the same state, so nested text edits mark the document unsaved too.
    for (const auto& item : items_)
        item->attach(state);
}

std::shared_ptr<MemoryShape> MemoryShape::clone() const
{
    // A deep copy of items, text and table, without state. The copy stays unattached until attach
    // is called.
    std::shared_ptr<MemoryShape> copy(new MemoryShape(type_));
    for (const auto& item : items_)
        copy->items_.push_back(item->clone());
    if (text_)
        copy->text_ = text_->clone();
    if (table_)
        copy->table_ = table_->clone();
    return copy;
}

} // namespace office::memory
