#pragma once

#include "LoTextRange.h"

#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XMultiPropertyStates.hpp>

namespace office::libreoffice {

// A range of a text without tables (a cell's, a shape's), where every
// property call over the bridge counts: the font name is read alone and
// set in one call.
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
    // The cursor's properties, asked for once a cursor.
    const css::uno::Reference<css::beans::XMultiPropertySet>& properties() const;

    mutable css::uno::Reference<css::beans::XMultiPropertySet> properties_;
    mutable css::uno::Reference<css::text::XTextCursor> propertiesOf_;
    mutable css::uno::Reference<css::beans::XMultiPropertyStates> propertyStates_;
    mutable css::uno::Reference<css::text::XTextCursor> propertyStatesOf_;
};

} // namespace office::libreoffice
