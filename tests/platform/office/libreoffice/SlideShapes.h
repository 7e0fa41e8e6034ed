#pragma once

#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/table/XTable.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QString>

// Shapes put on a slide of an Impress document through the office's own
// calls, for tests that need presentations of a known make.
class SlideShapes {
public:
    // Slide `index` (from 0; made when the presentation has fewer), emptied.
    SlideShapes(css::uno::Reference<css::uno::XComponentContext> context, css::uno::Reference<css::frame::XModel> model,
                int index);

    css::uno::Reference<css::drawing::XShape> textBox(const QString& body);
    // Groups one shape, which becomes the group's only member.
    css::uno::Reference<css::drawing::XShape> group(const css::uno::Reference<css::drawing::XShape>& member);
    css::uno::Reference<css::table::XTable> table(int rows, int columns);
    // A picture shape showing the image file.
    css::uno::Reference<css::drawing::XShape> picture(const QString& imageFile);
    static void setCell(const css::uno::Reference<css::table::XTable>& table, int row, int column, const QString& text);

    const css::uno::Reference<css::drawing::XDrawPage>& page() const { return page_; }

private:
    css::uno::Reference<css::drawing::XShape> shape(const char* service);

    css::uno::Reference<css::uno::XComponentContext> context_;
    css::uno::Reference<css::frame::XModel> model_;
    css::uno::Reference<css::drawing::XDrawPage> page_;
};
