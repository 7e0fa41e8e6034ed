#include "LoSection.h"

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

bool flag(const uno::Reference<beans::XPropertySet>& properties, const char* name)
{
    bool value = false;
    properties->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= value;
    return value;
}

} // namespace

LoSection::LoSection(uno::Reference<beans::XPropertySet> pageStyle, std::vector<std::shared_ptr<Shape>> headerShapes,
                     LoStory::Selector select)
    : pageStyle_(std::move(pageStyle)), headerShapes_(std::move(headerShapes)), select_(std::move(select))
{
}

bool LoSection::DifferentFirstPageHeaderFooter() const
{
    return !flag(pageStyle_, "FirstIsShared");
}

bool LoSection::OddAndEvenPagesHeaderFooter() const
{
    return !flag(pageStyle_, "HeaderIsShared");
}

std::shared_ptr<HeaderFooter> LoSection::part(bool header, HeaderFooterIndex index)
{
    const char* kind = header ? "Header" : "Footer";
    const char* suffix = index == HeaderFooterIndex::FirstPage ? "First" : index == HeaderFooterIndex::EvenPages ? "Left" : "";
    const StoryType types[2][3] = {
        {StoryType::PrimaryFooter, StoryType::FirstPageFooter, StoryType::EvenPagesFooter},
        {StoryType::PrimaryHeader, StoryType::FirstPageHeader, StoryType::EvenPagesHeader}};
    // A header or footer that is off gets switched on, as Word's are always there.
    const rtl::OUString on = rtl::OUString::createFromAscii(kind) + "IsOn";
    if (!flag(pageStyle_, (std::string(kind) + "IsOn").c_str()))
        pageStyle_->setPropertyValue(on, uno::Any(true));
    uno::Reference<text::XText> text(
        pageStyle_->getPropertyValue(rtl::OUString::createFromAscii(kind) + "Text" + rtl::OUString::createFromAscii(suffix)),
        uno::UNO_QUERY);
    if (!text.is())
        throw OfficeError(QStringLiteral("no such header or footer"));
    return std::make_shared<LoHeaderFooter>(std::make_shared<LoStory>(text, types[header][int(index) - 1], select_),
                                            headerShapes_);
}

std::shared_ptr<HeaderFooter> LoSection::Header(HeaderFooterIndex index)
{
    return part(true, index);
}

std::shared_ptr<HeaderFooter> LoSection::Footer(HeaderFooterIndex index)
{
    return part(false, index);
}

} // namespace office::libreoffice
