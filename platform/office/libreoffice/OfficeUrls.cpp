/*
 * Converts between local paths and the office's file URLs. Both directions pass through the
 * office's ExternalUriReferenceTranslator, so the office's locale decides the form.
 */
#include "OfficeUrls.h"

#include "office/OfficeError.h"

#include <com/sun/star/uri/ExternalUriReferenceTranslator.hpp>

#include <QUrl>

namespace office::libreoffice {

using namespace css;

rtl::OUString officeUrlOf(const uno::Reference<uno::XComponentContext>& context, const QString& path)
{
    // The name's UTF-8 bytes, escaped: the file system's own form.
    const QString external = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    const rtl::OUString url = uri::ExternalUriReferenceTranslator::create(context)->translateToInternal(toOUString(external));
    // An empty result means the translator could not express the escaped bytes in the office's
    // form.
    if (url.isEmpty())
        throw OfficeError(QStringLiteral("the office's locale cannot name %1; start the office in a UTF-8 locale "
                                         "(LANG=C.UTF-8)")
                              .arg(path));
    return url;
}

QString localPathOf(const uno::Reference<uno::XComponentContext>& context, const rtl::OUString& url)
{
    if (url.isEmpty())
        return {};
    const rtl::OUString external = uri::ExternalUriReferenceTranslator::create(context)->translateToExternal(url);
    // QUrl::toLocalFile gives an empty string for a URL that is not a file URL.
    return QUrl(toQString(external)).toLocalFile();
}

} // namespace office::libreoffice
