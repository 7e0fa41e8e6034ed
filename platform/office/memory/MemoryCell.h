#pragma once

#include "MemoryStory.h"
#include "office/Cell.h"

#include <functional>
#include <memory>

namespace office::memory {

class MemoryCell : public Cell {
public:
    MemoryCell(int row, int column, std::shared_ptr<MemoryStory> text, std::function<void(int, int)> activate);

    // "$B$2" for row 2, column 2.
    static QString addressOf(int row, int column);
    // Row and column from "B2" or "$B$2"; {0, 0} for anything else.
    static std::pair<int, int> parse(const QString& address);

    QString Address() const override { return addressOf(row_, column_); }
    QString Value() const override { return text_->Text(); }
    void SetValue(const QString& text) override;
    std::shared_ptr<Story> Characters() override { return text_; }
    void Replace(const QString& what, const QString& replacement) override;
    void Activate() override { activate_(row_, column_); }

private:
    int row_;
    int column_;
    std::shared_ptr<MemoryStory> text_;
    std::function<void(int, int)> activate_;
};

} // namespace office::memory
