/*
 * Wraps a picture anchored in a story. Its alternative text is the Description property, and its
 * name goes through XNamed. Its range is the anchor stretched by one position, and deleting it
 * writes an empty text over that range. Each method hands any exception to officeFailed().
 */
#include "LoInlinePicture.h"

#include "LoTextRange.h"
#include "OfficeCalls.h"
#include "Uno.h"
#include "office/OfficeError.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNamed.hpp>

namespace office::libreoffice {

using namespace css;

LoInlinePicture::LoInlinePicture(uno::Reference<text::XTextContent> picture, std::shared_ptr<LoStory> story)
    : picture_(std::move(picture)), story_(std::move(story))
{
}

QString LoInlinePicture::AlternativeText() const
try {
    rtl::OUString text;
    uno::Reference<beans::XPropertySet>(picture_, uno::UNO_QUERY_THROW)->getPropertyValue("Description") >>= text;
    return toQString(text);
} catch (...) { officeFailed(); }

void LoInlinePicture::SetAlternativeText(const QString& text)
try {
    uno::Reference<beans::XPropertySet>(picture_, uno::UNO_QUERY_THROW)->setPropertyValue("Description", uno::Any(toOUString(text)));
} catch (...) { officeFailed(); }

QString LoInlinePicture::Name() const
try {
    return toQString(uno::Reference<container::XNamed>(picture_, uno::UNO_QUERY_THROW)->getName());
} catch (...) { officeFailed(); }

void LoInlinePicture::SetName(const QString& name)
try {
    // The office refuses a name another frame of the document has.
    const uno::Reference<container::XNamed> named(picture_, uno::UNO_QUERY_THROW);
    // The name is tried as given first, then with a number added: for "Logo" it tries "Logo",
    // "Logo 2" and so on up to "Logo 100", and keeps the first the office accepts.
    constexpr int tries = 100;
    for (int n = 1; n <= tries; ++n) {
        try {
            named->setName(toOUString(n == 1 ? name : name + u' ' + QString::number(n)));
            return;
        } catch (const uno::RuntimeException&) {
        }
    }
    // The office refused all hundred names.
    throw OfficeError(QStringLiteral("the picture cannot be named %1").arg(name));
} catch (...) { officeFailed(); }

std::shared_ptr<TextRange> LoInlinePicture::Range()
try {
    // The anchor marks the picture's place, and MoveEnd(1) stretches the range over the picture's
    // own character, so Delete() removes exactly that character.
    auto range = std::make_shared<LoTextRange>(story_, picture_->getAnchor());
    range->MoveEnd(1);
    return range;
} catch (...) { officeFailed(); }

void LoInlinePicture::Delete()
try {
    // Writing over its place takes the picture out with its anchor.
    Range()->SetText(QString());
} catch (...) { officeFailed(); }

} // namespace office::libreoffice
