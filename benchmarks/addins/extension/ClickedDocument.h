#pragma once

#include "LoApplication.h"
#include "LoCommandBarControl.h"
#include "NewDocument.h"
#include "OutsideOffice.h"
#include "Uno.h"
#include "WatchedDispatch.h"
#include "glyphoffice/ButtonTables.h"
#include "office/TextDocument.h"
#include "office/TextRange.h"

#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>

#include <QTemporaryDir>

// An outside office and a saved Writer document of one formula, whose
// conversion item the benchmarks click through the office's dispatcher.
struct ClickedDocument {
    using Display = OutsideOffice::Display;

    ClickedDocument(Display display, const QString& fileName)
        : outside(GLYPHOFFICE_EXECUTABLE, GLYPHOFFICE_OXT, display),
          model(newDocument(outside.office, office::HostKind::Word, display == Display::None))
    {
        writer.SetVisible(display == Display::Kept);
        document = std::dynamic_pointer_cast<office::TextDocument>(writer.documentOf(model));
        document->SaveAs(documents.path() + u'/' + fileName, office::WordOpenXmlFormat);
    }

    // The formula again (a run writes its resolution back into the source),
    // and no copy of an earlier run open.
    void reset(const QString& formula)
    {
        for (const auto& open : writer.Documents())
            if (open != document)
                open->Close();
        document->Content()->Content()->SetText(QStringLiteral("甲 ") + formula + QStringLiteral(" 乙"));
        document->Save();
    }

    // The conversion item through the office's dispatcher, which hands the
    // document to a glyphoffice the office keeps (started at the first
    // click) and returns when its run has ended.
    void click() { dispatcher->executeDispatch(frame, itemUrl, "", 0, {}); }
    // The same click, returning at once; the watch tells when the run ended.
    rtl::Reference<WatchedDispatch> startClick()
    {
        return WatchedDispatch::start(model->getCurrentController()->getFrame(), office::libreoffice::toQString(itemUrl));
    }

    OutsideOffice outside;
    QTemporaryDir documents;
    office::libreoffice::LoApplication writer{outside.office.context(), office::HostKind::Word};
    css::uno::Reference<css::frame::XModel> model;
    std::shared_ptr<office::TextDocument> document;

private:
    const rtl::OUString itemUrl = office::libreoffice::toOUString(office::libreoffice::LoCommandBarControl::commandUrl(
        QString::fromLatin1(glyphoffice::CommandScheme), glyphoffice::ToolsBarName, glyphoffice::ToolItems[0].tag));
    const css::uno::Reference<css::frame::XDispatchProvider> frame{model->getCurrentController()->getFrame(),
                                                                   css::uno::UNO_QUERY_THROW};
    const css::uno::Reference<css::frame::XDispatchHelper> dispatcher =
        css::frame::DispatchHelper::create(outside.office.context());
};
