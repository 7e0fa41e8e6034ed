/*
 * Presents a Writer model as a Word-style text document. Each call queries the needed office
 * interface from the model, wraps what it gets in this layer's story, shape, section or picture
 * objects, and sends any failure through officeFailed. Every object created shares the selector
 * taken from the model's controller at construction. Document protection is read from and written
 * to the model's InteropGrabBag property. Comment stories collect in comments_ from Comments until
 * WriteComments gathers their edits and writes them back in one pass.
 */
#include "LoTextDocument.h"

#include "LoComments.h"
#include "LoInlinePicture.h"
#include "LoSection.h"
#include "LoShape.h"
#include "LoTextRange.h"
#include "OfficeCalls.h"
#include "OfficeUrls.h"
#include "Uno.h"
#include "office/OfficeError.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XEndnotesSupplier.hpp>
#include <com/sun/star/text/XFootnotesSupplier.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextGraphicObjectsSupplier.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include <algorithm>
#include <utility>

namespace office::libreoffice {

using namespace css;

namespace {

// Word's protection kinds by the names the OOXML filter keeps them under.
struct ProtectionName {
    int type;
    const char* edit;
};

// Only these four types have a name. Protect rejects any other type, and ProtectionType never
// returns one.
constexpr ProtectionName ProtectionNames[] = {{0, "trackedChanges"}, {1, "comments"}, {2, "forms"}, {3, "readOnly"}};

// If InteropGrabBag does not hold a PropertyValue sequence, the extraction leaves bag empty, and
// an empty bag is returned.
uno::Sequence<beans::PropertyValue> grabBag(const uno::Reference<beans::XPropertySet>& document)
{
    uno::Sequence<beans::PropertyValue> bag;
    document->getPropertyValue("InteropGrabBag") >>= bag;
    return bag;
}

// Builds a PropertyValue from an ASCII name and a value; its other fields keep their defaults.
beans::PropertyValue named(const char* name, const uno::Any& value)
{
    beans::PropertyValue property;
    property.Name = rtl::OUString::createFromAscii(name);
    property.Value = value;
    return property;
}

} // namespace

LoTextDocument::LoTextDocument(uno::Reference<uno::XComponentContext> context, uno::Reference<frame::XModel> model, bool bridged)
    : DocumentMembers(std::move(context), std::move(model), NormalView, bridged)
{
    // The selector comes once, from the controller that is current at construction.
    select_ = LoStory::selectorFor(this->model()->getCurrentController());
}

int LoTextDocument::ProtectionType() const
try {
    // The office keeps Word's document protection for its OOXML export only.
    const auto bag = grabBag(uno::Reference<beans::XPropertySet>(model(), uno::UNO_QUERY_THROW));
    // The first DocumentProtection entry that is enforced and has a known edit name decides the
    // type.
    for (const auto& entry : bag) {
        if (entry.Name != "DocumentProtection")
            continue;
        uno::Sequence<beans::PropertyValue> protection;
        entry.Value >>= protection;
        rtl::OUString edit, enforcement;
        for (const auto& field : protection) {
            if (field.Name == "edit")
                field.Value >>= edit;
            else if (field.Name == "enforcement")
                field.Value >>= enforcement;
        }
        // Enforcement must read "1" or "true"; an entry that is not enforced reads as no
        // protection and the scan goes on.
        if (enforcement != "1" && enforcement != "true")
            continue;
        // An enforced entry whose edit name is not in ProtectionNames is passed over.
        for (const auto& name : ProtectionNames)
            if (edit.equalsAscii(name.edit))
                return name.type;
    }
    // Also reached when the bag is empty or has no DocumentProtection entry.
    return NoProtection;
} catch (...) { officeFailed(); }

void LoTextDocument::Protect(int type)
try {
    // Only an unprotected document can be protected, so an existing protection is never replaced.
    if (ProtectionType() != NoProtection)
        throw OfficeError(QStringLiteral("the document is protected already"));
    const auto found = std::find_if(std::begin(ProtectionNames), std::end(ProtectionNames),
                                    [type](const auto& name) { return name.type == type; });
    if (found == std::end(ProtectionNames))
        throw OfficeError(QStringLiteral("no protection of type %1").arg(type));
    uno::Reference<beans::XPropertySet> document(model(), uno::UNO_QUERY_THROW);
    auto bag = grabBag(document);
    // The new entry holds the edit name and an enforcement of "1", which ProtectionType counts as
    // enforced.
    uno::Sequence<beans::PropertyValue> protection(2);
    protection[0] = named("edit", uno::Any(rtl::OUString::createFromAscii(found->edit)));
    protection[1] = named("enforcement", uno::Any(rtl::OUString("1")));
    // The entry is appended, so the bag's other entries remain, including any DocumentProtection
    // entry that is not enforced, which stays ahead of the new one.
    bag.realloc(bag.getLength() + 1);
    bag[bag.getLength() - 1] = named("DocumentProtection", uno::Any(protection));
    // The property is one value, so the whole bag is written back.
    document->setPropertyValue("InteropGrabBag", uno::Any(bag));
} catch (...) { officeFailed(); }

std::shared_ptr<Story> LoTextDocument::Content()
try {
    uno::Reference<text::XTextDocument> document(model(), uno::UNO_QUERY_THROW);
    // The body story uses the Asian font-name variant and keeps the model, as the note stories do.
    return std::make_shared<LoStory>(document->getText(), StoryType::MainText, select_, LoStory::FontName::Asian, model());
} catch (...) { officeFailed(); }

// The collection must support XIndexAccess and each element XText, or UNO_QUERY_THROW throws.
// Stories keep the index order.
std::vector<std::shared_ptr<Story>> LoTextDocument::notes(const uno::Reference<uno::XInterface>& collection, StoryType type)
{
    std::vector<std::shared_ptr<Story>> stories;
    uno::Reference<container::XIndexAccess> notes(collection, uno::UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < notes->getCount(); ++i)
        stories.push_back(std::make_shared<LoStory>(uno::Reference<text::XText>(notes->getByIndex(i), uno::UNO_QUERY_THROW),
                                                    type, select_, LoStory::FontName::Asian, model()));
    return stories;
}

std::vector<std::shared_ptr<Story>> LoTextDocument::Footnotes()
try {
    return notes(uno::Reference<text::XFootnotesSupplier>(model(), uno::UNO_QUERY_THROW)->getFootnotes(), StoryType::Footnotes);
} catch (...) { officeFailed(); }

std::vector<std::shared_ptr<Story>> LoTextDocument::Endnotes()
try {
    return notes(uno::Reference<text::XEndnotesSupplier>(model(), uno::UNO_QUERY_THROW)->getEndnotes(), StoryType::Endnotes);
} catch (...) { officeFailed(); }

std::vector<std::shared_ptr<Story>> LoTextDocument::Comments()
try {
    // comments_ is appended to here and emptied only by WriteComments. Each story's index is its
    // position among the fields that commentFields returned.
    const auto fields = commentFields(model());
    std::vector<std::shared_ptr<Story>> stories;
    for (int i = 0; i < int(fields.size()); ++i) {
        comments_.push_back(std::make_shared<LoCommentStory>(i, fields[i]));
        stories.push_back(comments_.back());
    }
    return stories;
} catch (...) { officeFailed(); }

void LoTextDocument::WriteComments()
try {
    std::vector<CommentRewrite> rewrites;
    // std::exchange empties comments_ before the loop, so the list starts fresh even if writing
    // then fails.
    for (const auto& comment : std::exchange(comments_, {})) {
        // Only comments with edits are rewritten, but written() is called on every comment handed
        // out.
        if (!comment->rewrite().edits.empty())
            rewrites.push_back(comment->rewrite());
        comment->written();
    }
    // The office is called only when at least one comment changed.
    if (!rewrites.empty())
        writeComments(context(), model(), rewrites);
} catch (...) { officeFailed(); }

std::vector<std::shared_ptr<Shape>> LoTextDocument::Shapes()
try {
    // The shapes are those on the model's single draw page.
    auto page = uno::Reference<drawing::XDrawPageSupplier>(model(), uno::UNO_QUERY_THROW)->getDrawPage();
    return LoShape::shapesOf(page, select_);
} catch (...) { officeFailed(); }

std::vector<std::shared_ptr<Section>> LoTextDocument::Sections()
try {
    std::vector<std::shared_ptr<Section>> sections;
    auto families = uno::Reference<style::XStyleFamiliesSupplier>(model(), uno::UNO_QUERY_THROW)->getStyleFamilies();
    // Each page style in use becomes one section, in the order getElementNames gives. Styles not
    // in use are skipped, and no section receives shapes of its own.
    uno::Reference<container::XNameAccess> pageStyles(families->getByName("PageStyles"), uno::UNO_QUERY_THROW);
    const auto names = pageStyles->getElementNames();
    for (const auto& name : names) {
        uno::Reference<style::XStyle> style(pageStyles->getByName(name), uno::UNO_QUERY_THROW);
        if (style->isInUse())
            sections.push_back(std::make_shared<LoSection>(uno::Reference<beans::XPropertySet>(style, uno::UNO_QUERY_THROW),
                                                           std::vector<std::shared_ptr<Shape>>{}, select_, model()));
    }
    return sections;
} catch (...) { officeFailed(); }

std::vector<std::shared_ptr<InlinePicture>> LoTextDocument::InlineShapes()
try {
    // Walks the body's positions part by part. Each mark whose content is a TextGraphicObject
    // becomes a picture bound to the body story, and other contents are skipped.
    auto body = std::static_pointer_cast<LoStory>(Content());
    const auto& positions = body->positions();
    std::vector<std::shared_ptr<InlinePicture>> pictures;
    for (std::size_t part = 0; positions.partCount() > part; ++part)
        for (const auto& mark : positions.part(part).marks)
            if (uno::Reference<lang::XServiceInfo>(mark.content, uno::UNO_QUERY_THROW)->supportsService("com.sun.star.text.TextGraphicObject"))
                pictures.push_back(std::make_shared<LoInlinePicture>(mark.content, body));
    return pictures;
} catch (...) { officeFailed(); }

namespace {

// A picture's size on the page: its pixels at the resolution its file gives
// (96 dots per inch where it gives none), in hundredths of a millimetre.
awt::Size naturalSize(const uno::Reference<graphic::XGraphic>& image)
{
    const uno::Reference<beans::XPropertySet> described(image, uno::UNO_QUERY_THROW);
    awt::Size size;
    described->getPropertyValue("Size100thMM") >>= size;
    // A stored size in hundredths of a millimetre is used only when both sides are positive;
    // otherwise the size is worked out from pixels.
    if (size.Width > 0 && size.Height > 0)
        return size;
    awt::Size pixels;
    described->getPropertyValue("SizePixel") >>= pixels;
    // An inch is 2540 hundredths of a millimetre, so at 96 dpi a pixel is about 26.46. A 96-pixel
    // side gives 2540, and a 100-pixel side rounds to 2646.
    constexpr double hundredthsPerPixel = 2540.0 / 96.0;
    return {sal_Int32(pixels.Width * hundredthsPerPixel + 0.5), sal_Int32(pixels.Height * hundredthsPerPixel + 0.5)};
}

} // namespace

std::shared_ptr<InlinePicture> LoTextDocument::AddPicture(TextRange& at, const QString& pictureFile)
try {
    // Only ranges of this backend can take a picture; any other TextRange raises an error.
    auto* range = dynamic_cast<LoTextRange*>(&at);
    if (!range)
        throw OfficeError(QStringLiteral("the range is not in this document"));
    // The file path becomes an office URL and is loaded through the graphic provider. An empty
    // reference means the file could not be read as an image.
    auto provider = graphic::GraphicProvider::create(context());
    uno::Sequence<beans::PropertyValue> source(1);
    source[0] = named("URL", uno::Any(officeUrlOf(context(), pictureFile)));
    auto image = provider->queryGraphic(source);
    if (!image.is())
        throw OfficeError(QStringLiteral("cannot read the picture %1").arg(pictureFile));
    uno::Reference<lang::XMultiServiceFactory> factory(model(), uno::UNO_QUERY_THROW);
    // The model's own factory creates the object, so it belongs to this document.
    uno::Reference<text::XTextContent> picture(factory->createInstance("com.sun.star.text.TextGraphicObject"), uno::UNO_QUERY_THROW);
    uno::Reference<beans::XPropertySet> properties(picture, uno::UNO_QUERY_THROW);
    properties->setPropertyValue("Graphic", uno::Any(image));
    // Anchored as a character so the picture stands in the text as one character, which replaceBy
    // relies on.
    properties->setPropertyValue("AnchorType", uno::Any(text::TextContentAnchorType_AS_CHARACTER));
    range->replaceBy(picture);
    // The natural size is applied only after replaceBy has inserted the object.
    properties->setPropertyValue("Size", uno::Any(naturalSize(image)));
    // Bound to the range's story. After replaceBy, the range covers just the picture's character.
    return std::make_shared<LoInlinePicture>(picture, range->loStory());
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
