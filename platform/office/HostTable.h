#pragma once

#include <QString>

#include <span>

namespace office {

// The application names the hosts answer to, compared exactly.
// Writer answers as Word, Calc as Excel, Impress as PowerPoint, the page host
// as FrontPage.
inline const QString WordHostName = QStringLiteral("Microsoft Word");
inline const QString ExcelHostName = QStringLiteral("Microsoft Excel");
inline const QString PowerPointHostName = QStringLiteral("Microsoft PowerPoint");
inline const QString FrontPageHostName = QStringLiteral("Microsoft FrontPage");

enum class HostKind { Word, Excel, PowerPoint, FrontPage, Other };

// How a symbol button's text goes in where the user works.
enum class SymbolInput {
    TypedAtSelection, // typed over the selection of the active document's window
    PastedIntoCell,   // put on the clipboard and set as the active cell's value
};

// What a host's documents are walked as: the walks of DocumentWalk (the
// parts of a text document, the shapes of a presentation's slides, the cells
// of a workbook), or a page's text read whole. No value is zero, so a row
// that leaves the column out is told apart.
enum class TextWalk { WordParts = 1, SlideParts, SheetCells, PageText };

// What a host is: a row of hostTable(). What a client does in a host (the
// controls it adds there, how it converts there, whether it opens the host's
// documents) is that client's own table, keyed by the kind.
struct HostDescription {
    HostKind kind;
    QString name; // the application name the host reports
    SymbolInput symbolInput;
    TextWalk walk;
};

// The hosts in table order: Word, Excel, PowerPoint, FrontPage.
std::span<const HostDescription> hostTable();

// The row of a host; null for Other.
const HostDescription* hostDescription(HostKind host);
// The row of an application name; null for any other name.
const HostDescription* hostNamed(const QString& applicationName);

// The host an application name stands for; any other name is Other.
HostKind hostKindOf(const QString& applicationName);

} // namespace office
