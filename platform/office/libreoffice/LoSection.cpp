/*
 * Maps a Writer page style onto a section's headers and footers. Header() and Footer() both go
 * through part(), which picks the style's text property from the kind and the index. When that
 * part is on, part() returns a live story. Otherwise it returns a LoUnwrittenStory that holds a
 * callback, which turns the part on and makes the story when first needed. Every header and footer
 * carries the same shape list given at construction.
 */
#include "LoSection.h"

#include "LoUnwrittenStory.h"
#include "OfficeCalls.h"
#include "office/OfficeError.h"

namespace office::libreoffice {

using namespace css;

namespace {

class LoHeaderFooter : public HeaderFooter {
public:
    LoHeaderFooter(std::shared_ptr<Story> story, std::vector<std::shared_ptr<Shape>> shapes)
        : story_(std::move(story)), shapes_(std::move(shapes))
    {
    }

    std::shared_ptr<Story> Range() override { return story_; }
    std::vector<std::shared_ptr<Shape>> Shapes() override { return shapes_; }

private:
    std::shared_ptr<Story> story_;
    std::vector<std::shared_ptr<Shape>> shapes_;
};

// A value that is not a boolean leaves the result false.
bool flag(const uno::Reference<beans::XPropertySet>& properties, const char* name)
{
    bool value = false;
    properties->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= value;
    return value;
}

} // namespace

LoSection::LoSection(uno::Reference<beans::XPropertySet> pageStyle, std::vector<std::shared_ptr<Shape>> headerShapes,
                     LoStory::Selector select, uno::Reference<frame::XModel> writer)
    : pageStyle_(std::move(pageStyle)), headerShapes_(std::move(headerShapes)), select_(std::move(select)), writer_(std::move(writer))
{
}

bool LoSection::DifferentFirstPageHeaderFooter() const
try {
    // FirstIsShared true means the first page uses the normal texts, so a different first page is
    // its negation.
    return !flag(pageStyle_, "FirstIsShared");
} catch (...) { officeFailed(); }

bool LoSection::OddAndEvenPagesHeaderFooter() const
try {
    return !flag(pageStyle_, "HeaderIsShared");
} catch (...) { officeFailed(); }

std::shared_ptr<HeaderFooter> LoSection::part(bool header, HeaderFooterIndex index)
{
    const char* kind = header ? "Header" : "Footer";
    // The suffix picks the property: HeaderTextFirst for the first page, HeaderTextLeft for even
    // pages, plain HeaderText otherwise.
    const char* suffix = index == HeaderFooterIndex::FirstPage ? "First" : index == HeaderFooterIndex::EvenPages ? "Left" : "";
    const StoryType types[2][3] = {
        {StoryType::PrimaryFooter, StoryType::FirstPageFooter, StoryType::EvenPagesFooter},
        {StoryType::PrimaryHeader, StoryType::FirstPageHeader, StoryType::EvenPagesHeader}};
    // Row 0 is footers and row 1 headers; the column is the index's value less one, so the columns
    // follow HeaderFooterIndex's values from 1: an even-pages header takes types[1][2],
    // EvenPagesHeader.
    const StoryType type = types[header][int(index) - 1];
    // Word's headers and footers are always there: one that is off reads as
    // empty and is turned on by the first write into it.
    const std::string isOn = std::string(kind) + "IsOn";
    // The callback copies all it uses, so an unwritten story can still call it after this section
    // is gone.
    const auto turnOn = [pageStyle = pageStyle_, isOn, kind, suffix, type, select = select_, writer = writer_] {
        if (!flag(pageStyle, isOn.c_str()))
            pageStyle->setPropertyValue(rtl::OUString::createFromAscii(isOn.c_str()), uno::Any(true));
        uno::Reference<text::XText> text(
            pageStyle->getPropertyValue(rtl::OUString::createFromAscii(kind) + "Text" + rtl::OUString::createFromAscii(suffix)),
            uno::UNO_QUERY);
        // The style gives no text for this property, so there is no story to make.
        if (!text.is())
            throw OfficeError(QStringLiteral("no such header or footer"));
        return std::make_shared<LoStory>(text, type, select, LoStory::FontName::Asian, writer);
    };
    std::shared_ptr<Story> story;
    // A part already on gets its story now; turnOn() then only reads the text.
    if (flag(pageStyle_, isOn.c_str()))
        story = turnOn();
    else
        story = std::make_shared<LoUnwrittenStory>(type, turnOn);
    return std::make_shared<LoHeaderFooter>(std::move(story), headerShapes_);
}

std::shared_ptr<HeaderFooter> LoSection::Header(HeaderFooterIndex index)
try {
    return part(true, index);
} catch (...) { officeFailed(); }

std::shared_ptr<HeaderFooter> LoSection::Footer(HeaderFooterIndex index)
try {
    return part(false, index);
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
