#pragma once

// The document work of a Writer conversion done by a bare UNO client over a
// bridge of its own, for the references of the Writer benchmarks: the copy
// saved and opened, its text and the source's read once, each formula found
// in memory and replaced through one text cursor walked forward from formula
// to formula (the font of the formula's place read, the glyph written, its
// font set), each regular glyph written back into the source through a
// cursor of its own, the copy protected for comments only, both saved.
// Nothing of the system is used: only the UNO SDK's headers.
#include "BareUnoWork.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace bare {

// What a formula is written as: a character and the number of its font's set
// (0: the regular font, and the glyph goes back into the source too).
struct Written {
    rtl::OUString code;
    int fontSet = 0;
};

// The glyph of a formula (three characters: a component, a join symbol, a
// component), or none for a missing one.
using GlyphOf = std::function<std::optional<Written>(const rtl::OUString &formula)>;

class WriterPass {
public:
    // Connects to the office listening on the pipe `pipe`: a bridge of its own.
    explicit WriterPass(const rtl::OUString &pipe)
    {
        setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:/usr/lib/libreoffice/program/fundamentalrc", 0);
        const auto local = cppu::defaultBootstrap_InitialComponentContext();
        context.set(css::bridge::UnoUrlResolver::create(local)->resolve("uno:pipe,name=" + pipe + ";urp;StarOffice.ComponentContext"),
                    css::uno::UNO_QUERY_THROW);
        desktop = css::frame::Desktop::create(context);
    }

    // The open document of the file at `url`.
    css::uno::Reference<css::frame::XModel> openDocument(const rtl::OUString &url) const
    {
        const auto components = desktop->getComponents()->createEnumeration();
        while (components->hasMoreElements()) {
            css::uno::Reference<css::frame::XModel> model(components->nextElement(), css::uno::UNO_QUERY);
            if (model.is() && model->getURL() == url)
                return model;
        }
        throw css::uno::RuntimeException("the document is not open");
    }

    // The conversion of the source at `sourceUrl` into the copy at `copyUrl`;
    // the number of formulas replaced. For a user (`forUser`) the copy opens
    // in a window and the user's document stays unlocked; else (as in a
    // batch) the copy opens hidden and both are locked.
    int convert(const css::uno::Reference<css::frame::XModel> &source, const rtl::OUString &copyUrl, const GlyphOf &glyphOf,
                bool forUser = false) const
    {
        if (!forUser)
            lock(source);
        css::uno::Sequence<css::beans::PropertyValue> store(3);
        store[0] = property("Overwrite", css::uno::Any(true));
        store[1] = property("FilterName", css::uno::Any(rtl::OUString("MS Word 2007 XML")));
        store[2] = property("NoThumbnail", css::uno::Any(true));
        css::uno::Reference<css::frame::XStorable>(source, css::uno::UNO_QUERY_THROW)->storeToURL(copyUrl, store);
        css::uno::Sequence<css::beans::PropertyValue> load(1);
        load[0] = property("Hidden", css::uno::Any(!forUser));
        const css::uno::Reference<css::frame::XModel> copy(
            css::uno::Reference<css::frame::XComponentLoader>(desktop, css::uno::UNO_QUERY_THROW)
                ->loadComponentFromURL(copyUrl, "_blank", 0, load),
            css::uno::UNO_QUERY_THROW);
        lock(copy);

        const auto copyText = textOf(copy);
        const auto sourceText = textOf(source);
        const rtl::OUString text = copyText->getString();
        sourceText->getString(); // read once, as a conversion reads it
        Walk copyWalk(copyText), sourceWalk(sourceText);
        int replaced = 0;
        for (sal_Int32 i = 1; i + 1 < text.getLength(); ++i) {
            if (text[i] != 0xF6A4)
                continue;
            const sal_Int32 start = i - 1;
            const auto glyph = glyphOf(text.copy(start, 3));
            i += 1;
            if (!glyph)
                continue;
            copyWalk.over(start, 3);
            rtl::OUString font;
            copyWalk.properties->getPropertyValue("CharFontNameAsian") >>= font;
            copyWalk.cursor->setString(glyph->code);
            copyWalk.written(glyph->code.getLength());
            if (glyph->fontSet > 0)
                setFontNames(copyWalk.fontNames, eudcFont(font, glyph->fontSet));
            if (glyph->fontSet == 0) {
                sourceWalk.over(start, 3);
                sourceWalk.cursor->setString(glyph->code);
                sourceWalk.written(glyph->code.getLength());
            }
            ++replaced;
        }
        protectForComments(copy);
        css::uno::Reference<css::frame::XStorable>(source, css::uno::UNO_QUERY_THROW)->store();
        css::uno::Reference<css::frame::XStorable>(copy, css::uno::UNO_QUERY_THROW)->store();
        unlock(copy);
        if (!forUser)
            unlock(source);
        return replaced;
    }

    static css::uno::Reference<css::text::XText> textOf(const css::uno::Reference<css::frame::XModel> &model)
    {
        return css::uno::Reference<css::text::XTextDocument>(model, css::uno::UNO_QUERY_THROW)->getText();
    }

private:
    // One cursor walked forward through a text, with its properties;
    // positions in the text as read.
    struct Walk {
        explicit Walk(const css::uno::Reference<css::text::XText> &text)
            : cursor(text->createTextCursor()), properties(cursor, css::uno::UNO_QUERY_THROW),
              fontNames(cursor, css::uno::UNO_QUERY_THROW)
        {
            cursor->gotoStart(false);
        }

        // The cursor goes over [start, start + length).
        void over(sal_Int32 start, sal_Int32 length)
        {
            cursor->collapseToEnd();
            goRight(start + shift - at, false);
            goRight(length, true);
            at = start + shift + length;
        }
        // After the cursor's text of 3 characters became `length` ones.
        void written(sal_Int32 length)
        {
            at += length - 3;
            shift += length - 3;
        }

        void goRight(sal_Int32 count, bool expand)
        {
            for (; count > 0; count -= 32767)
                cursor->goRight(sal_Int16(std::min<sal_Int32>(count, 32767)), expand);
        }

        css::uno::Reference<css::text::XTextCursor> cursor;
        css::uno::Reference<css::beans::XPropertySet> properties;
        css::uno::Reference<css::beans::XMultiPropertySet> fontNames;
        sal_Int32 at = 0; // the cursor's end in the text as written
        sal_Int32 shift = 0; // a position in the text as written less the same in the text as read
    };

    // No layout and no undo step on each edit.
    static void lock(const css::uno::Reference<css::frame::XModel> &model)
    {
        model->lockControllers();
        css::uno::Reference<css::document::XUndoManagerSupplier>(model, css::uno::UNO_QUERY_THROW)->getUndoManager()->lock();
    }
    static void unlock(const css::uno::Reference<css::frame::XModel> &model)
    {
        model->unlockControllers();
        css::uno::Reference<css::document::XUndoManagerSupplier>(model, css::uno::UNO_QUERY_THROW)->getUndoManager()->unlock();
    }

    // The extension font of a set, for text in a Kai font or another.
    static rtl::OUString eudcFont(const rtl::OUString &font, int fontSet)
    {
        static const sal_Unicode numerals[] = {u'一', u'二', u'三', u'四', u'五', u'六', u'七', u'八'};
        const rtl::OUString base = rtl::OUString::fromUtf8(font.indexOf(u'楷') >= 0 ? "標楷體" : "細明體");
        return base + rtl::OUString::fromUtf8("外字集") + rtl::OUString(numerals[fontSet - 1]);
    }

    // Comments only, as Word's settings hold it.
    static void protectForComments(const css::uno::Reference<css::frame::XModel> &model)
    {
        const css::uno::Reference<css::beans::XPropertySet> document(model, css::uno::UNO_QUERY_THROW);
        css::uno::Sequence<css::beans::PropertyValue> bag;
        document->getPropertyValue("InteropGrabBag") >>= bag;
        css::uno::Sequence<css::beans::PropertyValue> protection(2);
        protection[0] = property("edit", css::uno::Any(rtl::OUString("comments")));
        protection[1] = property("enforcement", css::uno::Any(rtl::OUString("1")));
        bag.realloc(bag.getLength() + 1);
        bag[bag.getLength() - 1] = property("DocumentProtection", css::uno::Any(protection));
        document->setPropertyValue("InteropGrabBag", css::uno::Any(bag));
    }

    css::uno::Reference<css::uno::XComponentContext> context;
    css::uno::Reference<css::frame::XDesktop2> desktop;
};

} // namespace bare
