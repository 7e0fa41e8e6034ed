#pragma once

#include "LoTextRange.h"

#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XMultiPropertyStates.hpp>

#include <optional>

namespace office::libreoffice {

// A range of a text without tables (a cell's, a shape's), where every
// property call over the bridge counts: the font name is read alone and
// set in one call. Reading the font also finds whether the range is in one
// format with the character before it, which writing over the range then
// needs, as long as the range stays where it was and its story saw no edit.
class LoFlatRange : public LoTextRange {
public:
    using LoTextRange::LoTextRange;

    QString FontName() const override;
    void SetFontName(const QString& name) override;

protected:
    void write(const css::uno::Reference<css::text::XTextCursor>& cursor, int length, const QString& text) override;

private:
    // Whether the range and the character before it are in one format.
    bool oneFormatThrough(const css::uno::Reference<css::text::XTextCursor>& cursor, int length) const;
    // The same, as the font's reading found it when that still holds.
    bool oneFormat(const css::uno::Reference<css::text::XTextCursor>& cursor, int length) const;
    // Whether the range stays within one paragraph.
    bool inOneParagraph() const;

    // What the font's reading found of the format, and for which place and
    // edits of the story.
    struct FormatRead {
        unsigned edits = 0;
        int start = 0;
        int end = 0;
        bool oneFormat = false;
        bool holds(const FormatRead& now) const { return edits == now.edits && start == now.start && end == now.end; }
    };
    FormatRead now() const;
    mutable std::optional<FormatRead> formatRead_;
    mutable css::uno::Reference<css::beans::XMultiPropertyStates> propertyStates_;
    mutable css::uno::Reference<css::text::XTextCursor> propertyStatesOf_;
};

} // namespace office::libreoffice
