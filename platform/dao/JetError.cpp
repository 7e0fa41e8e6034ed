/*
 * Builds the engine errors the layer raises itself. jetError looks the number up in a table of
 * Jet-style descriptions, fills the subject into those that take one, and wraps the result in an
 * EngineError. The path overload first converts the path to UTF-16 text.
 */
#include "JetError.h"

#include <algorithm>
#include <iterator>

namespace dao {
namespace {

struct Description {
    JetError number;
    const char16_t *text; // %1: the subject
};

// Each JetError value is expected to have one entry here; jetError asserts that its lookup finds
// one.
constexpr Description descriptions[] = {
    {JetError::InvalidArgument, u"Invalid argument."},
    {JetError::NoCurrentIndex, u"Operation invalid without a current index."},
    {JetError::NoCurrentRecord, u"No current record."},
    {JetError::FileNotFound, u"Could not find file '%1'."},
    {JetError::InvalidPath, u"'%1' is not a valid path."},
    {JetError::CannotWriteFile, u"Could not write the file '%1'."},
    {JetError::TooFewParameters, u"Too few parameters. Expected %1."},
    {JetError::TableNotFound, u"The database engine cannot find the input table or query '%1'."},
    {JetError::CharactersAfterStatement, u"Characters found after end of SQL statement."},
    {JetError::InvalidBookmark, u"Not a valid bookmark."},
    {JetError::NotSupported, u"Operation is not supported for this type of object."},
    {JetError::ItemNotFound, u"Item not found in this collection."},
    {JetError::UnrecognizedFormat, u"Unrecognized database format '%1'."},
    {JetError::ObjectClosed, u"Object invalid or no longer set."},
    {JetError::NotAnIndex, u"'%1' is not an index in this table."},
};

} // namespace

EngineError jetError(JetError number, const QString &subject)
{
    const auto *entry = std::find_if(std::begin(descriptions), std::end(descriptions),
                                     [number](const Description &d) { return d.number == number; });
    Q_ASSERT(entry != std::end(descriptions));
    QString text = QString::fromUtf16(entry->text);
    // Descriptions without a placeholder drop the subject rather than pass it to arg. For example,
    // jetError(FileNotFound, "a.mdb") gives "Could not find file 'a.mdb'.", while 3265 with a
    // subject still reads "Item not found in this collection."
    if (text.contains(u"%1"))
        text = text.arg(subject);
    return EngineError(static_cast<int>(number), text);
}

EngineError jetError(JetError number, const std::filesystem::path &subject)
{
    return jetError(number, QString::fromStdU16String(subject.u16string()));
}

} // namespace dao
