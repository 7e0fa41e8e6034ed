#pragma once

#include "LoStory.h"
#include "office/InlinePicture.h"

#include <memory>

#include <com/sun/star/text/XTextContent.hpp>

namespace office::libreoffice {

// A picture anchored as a character in a story; its description is the
// alternative text.
class LoInlinePicture : public InlinePicture {
public:
    LoInlinePicture(css::uno::Reference<css::text::XTextContent> picture, std::shared_ptr<LoStory> story);

    QString AlternativeText() const override;
    void SetAlternativeText(const QString& text) override;
    QString Name() const override;
    void SetName(const QString& name) override;
    std::shared_ptr<TextRange> Range() override;
    void Delete() override;

private:
    css::uno::Reference<css::text::XTextContent> picture_;
    std::shared_ptr<LoStory> story_;
};

} // namespace office::libreoffice
