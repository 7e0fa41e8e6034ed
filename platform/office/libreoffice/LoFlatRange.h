#pragma once

#include "LoTextRange.h"

namespace office::libreoffice {

// A range of a text without tables (a cell's, a shape's), where every
// property call over the bridge counts: the font name is read alone.
class LoFlatRange : public LoTextRange {
public:
    using LoTextRange::LoTextRange;

    QString FontName() const override;
};

} // namespace office::libreoffice
