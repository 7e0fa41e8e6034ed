#include "StructureTreeLoader.h"

#include "Characters.h"
#include "ComposeFormula.h"
#include "Recordset.h"
#include "RolePictures.h"
#include "ScriptTables.h"
#include "SeekOnIndex.h"
#include "TList.h"
#include "WindowVocabulary.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The code letters that follow a component (or its "L"/"D" letter, or a
// marker) in an explanation, compared in upper case; the first line that
// matches gives the role picture and the characters used. A null `second`
// matches any character, also none.
struct RoleCode {
    char16_t first;
    char16_t second;
    int listEntry;
    int consumed;
};

namespace entry = rolePictures::entry;

constexpr std::array<RoleCode, 16> roleCodes{{
    {u'G', u'V', entry::alsoSound, 2},
    {u'G', 0, entry::none, 1},
    {u'M', u'V', entry::alsoSound, 2},
    {u'M', 0, entry::none, 1},
    {u'V', 0, entry::sound, 1},
    {u'T', 0, entry::none, 1},
    {u'U', 0, entry::none, 1},
    {u'-', u'+', entry::abbreviatedAlsoSound, 3}, // "-", "+" and the character after them
    {u'-', u'V', entry::abbreviatedSound, 2},
    {u'-', u'G', entry::abbreviated, 2},
    {u'-', u'M', entry::abbreviated, 2},
    {u'-', 0, entry::abbreviated, 1},
    {u'+', 0, entry::alsoSound, 2}, // "+" and the character after it
    {u'R', 0, entry::mirrored, 1},
    {u'I', 0, entry::upsideDown, 1},
    {u'H', 0, entry::half, 1},
}};

bool isLetter(const QString &character, char16_t letter)
{
    return character.size() == 1 && character[0] == QChar(letter);
}

// The picture of a repeated component without another role code: twice for
// the repeat symbols 4 and 5, three times for 6 to 8, four times for 9 to 11.
int repetitionEntry(int symbol)
{
    if (symbol >= 4 && symbol <= 5)
        return entry::twice;
    if (symbol >= 6 && symbol <= 8)
        return entry::threeTimes;
    if (symbol >= 9 && symbol <= symbolRow::lastRepeat)
        return entry::fourTimes;
    return entry::none;
}

qint32 numberOr(const QVariant &number, qint32 fallback)
{
    return number.isNull() ? fallback : number.toInt();
}

// A Null formula kind counts as 0: the glyph has no components to list.
bool isComposed(const dao::Recordset &glyphs)
{
    return glyphs.Fields(u"連接符號"_s).toInt() != 0;
}

QString fieldText(const dao::Recordset &glyphs, const QString &field)
{
    return glyphs.Fields(field).toString();
}

} // namespace

StructureTreeLoader::StructureTreeLoader(SharedState &state, TList &tree, std::function<bool()> shuowenOrder)
    : state(state)
    , tree(tree)
    , shuowenOrder(std::move(shuowenOrder))
{
}

bool StructureTreeLoader::isMarker(const QString &character)
{
    return character == u"○"_s || character == u"●"_s || character == u"□"_s || character == u"■"_s;
}

void StructureTreeLoader::copyFontNames()
{
    windowFontNames = {};
    for (size_t number = 0; number < windowFontNames.size() && !state.fontNameTable[number].isEmpty(); ++number)
        windowFontNames[number] = state.fontNameTable[number];
}

QString StructureTreeLoader::windowFontName(const QVariant &fontNumber) const
{
    const qlonglong number = fontNumber.toLongLong();
    if (fontNumber.isNull() || number < 0 || number >= SharedState::fontCount)
        return {};
    return windowFontNames[size_t(number)];
}

dao::Recordset &StructureTreeLoader::selectScript(const QString &fontName)
{
    scriptGlyphRecordset = (state.*scriptOfFontName(fontName).glyphs).get();
    return *scriptGlyphRecordset;
}

void StructureTreeLoader::載入使用字形(int row, const QString &fontName)
{
    const qint32 number = tree.RowData(row);
    dao::Recordset &glyphs = selectScript(fontName);
    const bool found = number != 0 ? seekOnIndex(glyphs, u"編號"_s, number)
                                   : seekOnIndex(glyphs, u"字形"_s, tree.RowText(row));
    const ScriptTables &script = scriptOfFontName(fontName);
    if (&script == &regularScript())
        addRegularComponents(row, found ? fieldText(glyphs, u"部件序"_s) : QString());
    else
        addScriptComponents(row, fontName, found ? explanationOf(glyphs, isSealScript(script)) : QString());
}

// The seal script keeps two orders of its explanations; the other scripts one.
QString StructureTreeLoader::explanationOf(const dao::Recordset &glyphs, bool seal) const
{
    if (!seal)
        return fieldText(glyphs, u"解形"_s);
    if (glyphs.Fields(u"解形"_s).isNull())
        return {};
    return fieldText(glyphs, shuowenOrder() ? u"解形"_s : u"解形二"_s);
}

void StructureTreeLoader::addRegularComponents(int parent, const QString &sequence)
{
    const QStringList units = characters::split(sequence);
    for (qsizetype i = 0; i < units.size(); ++i) {
        const QString &unit = units[i];
        if (connectionSymbol(unit, symbolRow::firstRepeat, symbolRow::lastRepeat) > 0) {
            const QString text = i + 1 < units.size() ? unit + units[++i] : unit;
            addNoGlyphRow(parent, text);
            tree.setRowTag(tree.LastAddedRow(), rowCopyTag(RowCopy::plainText));
        } else if (connectionSymbol(unit, symbolRow::last, symbolRow::last) > 0) {
            addNoGlyphRow(parent, unit);
        } else {
            addRegularComponent(parent, unit);
        }
    }
}

void StructureTreeLoader::addRegularComponent(int parent, const QString &component)
{
    dao::Recordset &main = *state.mainGlyphRecordset;
    tree.AddRow(component, parent);
    const int row = tree.LastAddedRow();
    if (!seekOnIndex(main, u"字形"_s, component)) {
        tree.setRowPicture(row, tree.TreePicture33());
        return;
    }
    if (state.fontName == u"細明體"_s)
        tree.setRowFontName(row, state.fontName);
    const QVariant number = main.Fields(u"編號"_s);
    if (!isComposed(main)) {
        tree.setRowPicture(row, tree.TreePicture66());
        tree.setRowData(row, numberOr(number, 0));
        tree.setRowTag(row, rowCopyTag(number.isNull() ? RowCopy::rowText : RowCopy::glyph));
        return;
    }
    tree.setRowPicture(row, tree.TreePicture64());
    tree.setRowData(row, numberOr(number, 0));
    tree.setRowTag(row, rowCopyTag(RowCopy::glyph));
    addPlaceholder(row);
}

// Each item of the explanation becomes one row: a marker, or a component
// (after its repeat symbol, if any) shown as it is, by its regular-script
// form ("L") or as dropped ("D"); the code letters after the item give that
// row its role. Every character of the text is read by exactly one item.
void StructureTreeLoader::addScriptComponents(int parent, const QString &fontName, const QString &explanation)
{
    const QStringList items = characters::split(explanation);
    for (qsizetype i = 0; i < items.size(); ++i) {
        QString character = items[i];
        itemSymbolIndex = connectionSymbol(character, symbolRow::firstRepeat, symbolRow::last);
        if (isMarker(character) || itemSymbolIndex == symbolRow::last) {
            const int marker = addNoGlyphRow(parent, noGlyphText());
            ApplyRowLayoutCodes(items, i, marker);
            continue;
        }
        Shape shape = shapeAfter(items, i);
        const bool repeated = itemSymbolIndex >= symbolRow::firstRepeat && itemSymbolIndex <= symbolRow::lastRepeat;
        if (shape == Shape::component && repeated && i + 1 < items.size()) {
            character = items[++i];
            shape = shapeAfter(items, i);
        }
        if (shape != Shape::component)
            ++i;
        int row = -1;
        switch (shape) {
        case Shape::component:
            row = addScriptComponent(parent, fontName, character);
            break;
        case Shape::regularForm:
            row = addRegularFormRow(parent, character);
            break;
        case Shape::dropped:
            row = addNoGlyphRow(parent, noGlyphText());
            break;
        }
        ApplyRowLayoutCodes(items, i, row);
    }
}

StructureTreeLoader::Shape StructureTreeLoader::shapeAfter(const QStringList &items, qsizetype at) const
{
    if (at + 1 >= items.size())
        return Shape::component;
    const QString next = items[at + 1].toUpper();
    if (isLetter(next, u'L'))
        return Shape::regularForm;
    if (isLetter(next, u'D'))
        return Shape::dropped;
    return Shape::component;
}

int StructureTreeLoader::addScriptComponent(int parent, const QString &fontName, const QString &component)
{
    dao::Recordset &glyphs = *scriptGlyphRecordset;
    tree.AddRow(component, parent);
    const int row = tree.LastAddedRow();
    bool found = seekOnIndex(glyphs, u"字形"_s, component);
    if (found && isSealScript(scriptOfFontName(fontName)))
        found = seekSealRow(glyphs, component);
    if (!found) {
        tree.setRowPicture(row, tree.TreePicture33());
        return row;
    }
    // A font number the window cannot name keeps the row in its script.
    QString font = windowFontName(glyphs.Fields(u"字體"_s));
    if (font.isEmpty())
        font = fontName;
    tree.setRowFontName(row, font);
    const QVariant number = glyphs.Fields(u"編號"_s);
    if (isMarker(fieldText(glyphs, u"解形"_s))) {
        tree.setRowPicture(row, tree.TreePicture64());
        tree.setRowData(row, numberOr(number, 0));
        tree.setRowTag(row, rowCopyTag(RowCopy::glyph));
        addNoGlyphRow(row, noGlyphText(), font);
    } else if (!isComposed(glyphs)) {
        tree.setRowPicture(row, tree.TreePicture66());
        if (!number.isNull() && number.toInt() > 0) {
            tree.setRowData(row, number.toInt());
            tree.setRowTag(row, rowCopyTag(RowCopy::glyph));
        } else {
            tree.setRowText(row, noGlyphText());
            tree.setRowData(row, SharedState::noGlyphNumber);
            tree.setRowTag(row, rowCopyTag(RowCopy::rowText));
        }
    } else {
        tree.setRowPicture(row, tree.TreePicture64());
        tree.setRowData(row, numberOr(number, 0));
        tree.setRowTag(row, rowCopyTag(RowCopy::glyph));
        addPlaceholder(row);
    }
    return row;
}

// A seal glyph may have several rows, the repeats (重複 not 0) first: the
// seek moves on to the row that is not a repeat. The walk stays within the
// glyph's own rows; running out of them counts as not found.
bool StructureTreeLoader::seekSealRow(dao::Recordset &glyphs, const QString &component) const
{
    while (glyphs.Fields(u"重複"_s).toInt() != 0) {
        glyphs.MoveNext();
        if (glyphs.Eof() || fieldText(glyphs, u"字形"_s) != component)
            return false;
    }
    return true;
}

// A component shown by its regular-script form: a selection passes 標楷體
// and the regular-script number, so the other windows show that glyph.
int StructureTreeLoader::addRegularFormRow(int parent, const QString &component)
{
    dao::Recordset &glyphs = *scriptGlyphRecordset;
    tree.AddRow(component, parent);
    const int row = tree.LastAddedRow();
    tree.setRowPicture(row, rolePictures::question());
    tree.setRowFontName(row, regularScriptFontName);
    const bool found = seekOnIndex(glyphs, u"字形"_s, component);
    tree.setRowData(row, found ? numberOr(glyphs.Fields(u"楷書編號"_s), 0) : 0);
    tree.setRowTag(row, rowCopyTag(RowCopy::glyph));
    return row;
}

int StructureTreeLoader::addNoGlyphRow(int parent, const QString &text, const QString &fontName)
{
    tree.AddRow(text, parent);
    const int row = tree.LastAddedRow();
    if (!fontName.isEmpty())
        tree.setRowFontName(row, fontName);
    tree.setRowPicture(row, tree.TreePicture66());
    tree.setRowData(row, SharedState::noGlyphNumber);
    tree.setRowTag(row, rowCopyTag(RowCopy::rowText));
    return row;
}

void StructureTreeLoader::addPlaceholder(int parent)
{
    tree.AddRow(QString(), parent);
    tree.setRowPicture(tree.LastAddedRow(), tree.TreePicture66());
}

void StructureTreeLoader::ApplyRowLayoutCodes(const QStringList &items, qsizetype &at, int row)
{
    const auto upperAt = [&items](qsizetype position) {
        return position < items.size() ? items[position].toUpper() : QString();
    };
    const QString first = upperAt(at + 1);
    const QString second = upperAt(at + 2);
    int listEntry = repetitionEntry(itemSymbolIndex);
    for (const RoleCode &code : roleCodes) {
        if (isLetter(first, code.first) && (code.second == 0 || isLetter(second, code.second))) {
            listEntry = code.listEntry;
            at += code.consumed;
            break;
        }
    }
    if (listEntry == entry::none)
        return;
    tree.setRowPictureIndex(row, listEntry);
    ++pictureCount;
}

int StructureTreeLoader::connectionSymbol(const QString &character, int from, int to) const
{
    return FindConnectionSymbol(state, character, from, to);
}

const QString &StructureTreeLoader::noGlyphText() const
{
    return state.connectionSymbols[symbolRow::last];
}
