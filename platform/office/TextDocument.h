#pragma once

#include "Document.h"
#include "InlinePicture.h"
#include "Section.h"
#include "Shape.h"
#include "Story.h"

#include <QString>
#include <memory>
#include <vector>

namespace office {

// Protection types of a text document, the Word numbers.
inline constexpr int NoProtection = -1;
inline constexpr int AllowOnlyComments = 1;
// Word's normal view.
inline constexpr int NormalView = 1;

// Host filters for SaveAs of a text document.
inline const QString WordBinaryFormat = QStringLiteral("MS Word 97");
inline const QString WordOpenXmlFormat = QStringLiteral("MS Word 2007 XML");

// A Word document (a Writer document).
class TextDocument : public Document {
public:
    virtual int ProtectionType() const = 0;
    // Protects the document with no password.
    virtual void Protect(int type) = 0;

    virtual std::shared_ptr<Story> Content() = 0;
    virtual std::vector<std::shared_ptr<Story>> Footnotes() = 0;
    virtual std::vector<std::shared_ptr<Story>> Endnotes() = 0;
    // The comments, each read as it stands. Edits made through them reach the
    // document as a whole at WriteComments (until then the document and its
    // files keep the comments as they were); each comment written keeps its
    // paragraphs, formats, author, initials, date and anchor. A comment takes
    // no pictures.
    virtual std::vector<std::shared_ptr<Story>> Comments() = 0;
    virtual void WriteComments() = 0;
    // Floating shapes of the main text.
    virtual std::vector<std::shared_ptr<Shape>> Shapes() = 0;
    virtual std::vector<std::shared_ptr<Section>> Sections() = 0;

    // Inline pictures of the main text, in text order.
    virtual std::vector<std::shared_ptr<InlinePicture>> InlineShapes() = 0;
    // Replaces the range's text by the picture file, embedded in the
    // document; the range then covers the picture.
    virtual std::shared_ptr<InlinePicture> AddPicture(TextRange& at, const QString& pictureFile) = 0;
};

} // namespace office
