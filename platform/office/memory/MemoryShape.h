/*
 * Declares a shape made only through its factories. A shape holds either group items, a text story
 * or a table according to its kind, and it reaches the document state after attach.
 */
#pragma once

#include "MemoryStory.h"
#include "MemoryTable.h"
#include "office/Shape.h"

#include <memory>
#include <vector>

namespace office::memory {

// A text box (type 17), a group (6), a table (19) or a picture (13), as
// PowerPoint numbers them.
class MemoryShape : public Shape {
public:
    static constexpr int TextBoxType = 17;
    static constexpr int TableType = 19;
    static constexpr int PictureType = 13;

    static std::shared_ptr<MemoryShape> textBox(std::shared_ptr<MemoryStory> text);
    static std::shared_ptr<MemoryShape> group(std::vector<std::shared_ptr<MemoryShape>> items);
    static std::shared_ptr<MemoryShape> table(std::shared_ptr<MemoryTable> table);
    static std::shared_ptr<MemoryShape> picture();

    int Type() const override { return type_; }
    std::vector<std::shared_ptr<Shape>> GroupItems() override;
    bool HasTextFrame() const override { return text_ != nullptr; }
    std::shared_ptr<Story> TextFrame() override { return text_; }
    bool HasTable() const override { return table_ != nullptr; }
    std::shared_ptr<office::Table> Table() override { return table_; }
    void Select() override;

    void attach(const std::shared_ptr<MemoryDocumentState>& state);
    std::shared_ptr<MemoryShape> clone() const;

private:
    explicit MemoryShape(int type) : type_(type) {}

    // Set once by the factory and reported by Type().
    int type_;
    // Empty unless made by group().
    std::vector<std::shared_ptr<MemoryShape>> items_;
    // Null unless made by textBox(). HasTextFrame reports whether it is set.
    std::shared_ptr<MemoryStory> text_;
    std::shared_ptr<MemoryTable> table_;
    // Null until attach is called, which makes Select a no-op before then.
    std::shared_ptr<MemoryDocumentState> state_;
};

} // namespace office::memory
