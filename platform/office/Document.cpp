/*
 * Supplies the defaults for hosts without copy saving or custom properties, which either throw
 * OfficeError or report no property. It also maps a file name's extension to the filter that
 * SaveAs takes.
 */
#include "Document.h"

#include "OfficeError.h"

#include <QFileInfo>

namespace office {

void Document::SaveCopyAs(const QString& fullName, const QString&)
{
    throw OfficeError(QStringLiteral("this host cannot save a copy to %1").arg(fullName));
}

QString Document::CustomProperty(const QString&) const
{
    // Every name reads as empty for a host without properties.
    return {};
}

void Document::SetCustomProperty(const QString& name, const QString&)
{
    throw OfficeError(QStringLiteral("this host cannot keep the property %1").arg(name));
}

namespace {

struct FilterByExtension {
    const char* extension;
    const char* filter;
};

// Each entry is compared with the lower-cased suffix; an extension not listed gives "".
constexpr FilterByExtension Filters[] = {
    {"doc", "MS Word 97"},
    {"docx", "MS Word 2007 XML"},
    {"rtf", "Rich Text Format"},
    {"odt", "writer8"},
    {"xls", "MS Excel 97"},
    {"xlsx", "Calc MS Excel 2007 XML"},
    {"ods", "calc8"},
    {"ppt", "MS PowerPoint 97"},
    {"pptx", "Impress MS PowerPoint 2007 XML"},
    {"odp", "impress8"},
};

} // namespace

QString filterForExtension(const QString& fullName)
{
    // The suffix is the text after the last dot, lower-cased, so "A.B.DOCX" gives "docx". A name
    // with no dot gives "", which matches no entry.
    const QString extension = QFileInfo(fullName).suffix().toLower();
    for (const auto& entry : Filters)
        if (extension == QLatin1String(entry.extension))
            return QString::fromLatin1(entry.filter);
    return {};
}

} // namespace office
