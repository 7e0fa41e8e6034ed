#pragma once

#include "Story.h"

#include <QString>
#include <memory>

namespace office {

// One worksheet cell. Its text with per-character fonts is a story.
class Cell {
public:
    virtual ~Cell() = default;

    // "$B$2".
    virtual QString Address() const = 0;
    virtual QString Value() const = 0;
    virtual void SetValue(const QString& text) = 0;
    virtual std::shared_ptr<Story> Characters() = 0;
    // Replaces every occurrence of `what` in the cell's text.
    virtual void Replace(const QString& what, const QString& replacement) = 0;
    // Makes the cell (and its sheet) active.
    virtual void Activate() = 0;
};

} // namespace office
