#pragma once

#include <QString>

namespace office {

// The application names the hosts answer to; the add-ins compare them exactly,
// in this order. Writer answers as Word, Calc as Excel, Impress as PowerPoint,
// the page host as FrontPage.
inline const QString WordHostName = QStringLiteral("Microsoft Word");
inline const QString ExcelHostName = QStringLiteral("Microsoft Excel");
inline const QString PowerPointHostName = QStringLiteral("Microsoft PowerPoint");
inline const QString FrontPageHostName = QStringLiteral("Microsoft FrontPage");

enum class HostKind { Word, Excel, PowerPoint, FrontPage, Other };

// The host an application name stands for; any other name is Other.
HostKind hostKindOf(const QString& applicationName);

} // namespace office
