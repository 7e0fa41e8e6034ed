#pragma once

#include "TextRange.h"

#include <QString>
#include <memory>

namespace office {

// A picture standing in the text as one character.
class InlinePicture {
public:
    virtual ~InlinePicture() = default;

    virtual QString AlternativeText() const = 0;
    virtual void SetAlternativeText(const QString& text) = 0;
    // Its name in the document, which its file keeps. Names are unique in a
    // document: a name taken already gets " 2", " 3", ... added.
    virtual QString Name() const = 0;
    virtual void SetName(const QString& name) = 0;
    // Its one position in its story.
    virtual std::shared_ptr<TextRange> Range() = 0;
    virtual void Delete() = 0;
};

} // namespace office
