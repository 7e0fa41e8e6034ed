/*
 * Declares the clipboard that the application hands out. It keeps only the component context, from
 * which each call reaches the system clipboard.
 */
#pragma once

#include "office/Clipboard.h"

#include <com/sun/star/uno/XComponentContext.hpp>

namespace office::libreoffice {

// The office's system clipboard, holding plain text.
class LoClipboard : public Clipboard {
public:
    explicit LoClipboard(css::uno::Reference<css::uno::XComponentContext> context);

    void Clear() override;
    void SetText(const QString& text) override;
    QString Text() const override;

private:
    css::uno::Reference<css::uno::XComponentContext> context_;
};

} // namespace office::libreoffice
