/*
 * Resolves composition formulas to glyphs through the main database's index table. Each lookup
 * tries the exact formula key, then the formula expanded into a component sequence, then that
 * sequence sorted into a component set, each on its own index. Exact hits and misses are cached in
 * settled by kind and body. Component hits collect candidate rows and ask the chooser on every
 * call. Misses go into the missing-character log. Other methods turn a resolution into the
 * character and font to write, or the font for a picture. IndexTable stays open for the resolver's
 * life; the component table and the font name table are opened on first use.
 */
#include "FormulaResolver.h"

#include "ComposeFormula.h"
#include "CompositionSymbols.h"
#include "DBEngine.h"
#include "Database.h"
#include "EudcFontName.h"
#include "RunStopped.h"
#include "FormulaExtent.h"
#include "MissingCharacterLog.h"
#include "Recordset.h"
#include "RuntimeErrors.h"
#include "ScriptTables.h"
#include "SeekOnIndex.h"
#include "ShowCandidates.h"

#include <vector>

using namespace Qt::StringLiterals;
using namespace compositionSymbols;

namespace {

// The component-set key holds at most this many characters.
constexpr int maxSortedComponents = 31;
// A component of this kind is never expanded into its roots.
constexpr qlonglong neverExpanded = 9;

// A field where the resolver needs a value: Null fails the formula.
QString requiredText(const dao::Recordset &table, const QString &field)
{
    const QVariant value = table.Fields(field);
    if (value.isNull())
        throw runtimeError::invalidUseOfNull();
    return value.toString();
}

QString textOrEmpty(const dao::Recordset &table, const QString &field)
{
    return table.Fields(field).toString(); // Null gives ""
}

} // namespace

QString ScriptForms::formFor(const QString &fontName) const
{
    // The script comes from the font name; a font of none of the four scripts gives "", as does a
    // row whose form field was Null.
    const QString &scriptName = scriptOfFontName(fontName).scriptName;
    if (scriptName == u"小篆"_s)
        return seal;
    if (scriptName == u"金文"_s)
        return bronze;
    if (scriptName == u"甲骨文"_s)
        return oracle;
    if (scriptName == u"楚系文字"_s)
        return chu;
    return {};
}

FormulaResolver::FormulaResolver(const std::filesystem::path &programFolder, MissingCharacterLog &log,
                               CandidateChooser &chooser)
    // A run makes few lookups: reading their pages costs less than mapping
    // the file in and out.
    : engine(std::make_unique<dao::DBEngine>(dao::FileReading::Paged))
    , log(log)
    , chooser(chooser)
{
    // Opening can throw EngineError; ConversionEnvironment::openResolver catches it and returns
    // null.
    GlyphDb = engine->OpenDatabase(programFolder / "glyphkeep.mdb");
    IndexTable = GlyphDb->OpenRecordset(u"檢字表"_s);
}

FormulaResolver::~FormulaResolver()
{
    // The component table is open only if a formula reached the component-set step.
    if (ComponentTable)
        ComponentTable->Close();
    IndexTable->Close();
    GlyphDb->Close();
}

dao::Recordset &FormulaResolver::components()
{
    // The table is opened and its 字形 index set once, so every later Seek in SortComponents uses
    // that index.
    if (!ComponentTable) {
        ComponentTable = GlyphDb->OpenRecordset(u"字根"_s);
        ComponentTable->setIndex(u"字形"_s);
    }
    return *ComponentTable;
}

const FormulaResolver::FontNameTable &FormulaResolver::fontNames() const
{
    if (fontNameTable)
        return *fontNameTable;
    // Filled on the first call and kept. Rows numbered outside the table's fixed size are dropped,
    // and numbers no row names keep an empty name.
    FontNameTable names;
    const auto fonts = GlyphDb->OpenRecordset(u"SELECT 編號, 名稱 FROM 字體"_s);
    for (; !fonts->Eof(); fonts->MoveNext()) {
        const qlonglong number = fonts->Fields(0).toLongLong();
        if (number >= 0 && number < qlonglong(names.size()))
            names[size_t(number)] = fonts->Fields(1).toString();
    }
    fonts->Close();
    return fontNameTable.emplace(std::move(names));
}

QString FormulaResolver::fontOfSet(const QString &formulaFont, int fontSet) const
{
    // Sets 1 to 8 are extension fonts in the formula font's style; for example, set 3 with a Kai
    // base gives 標楷體外字集三. Higher sets index the database's font table. Zero, negative or
    // out-of-table sets give "".
    if (fontSet >= 1 && fontSet <= 8)
        return EudcFontName(formulaFont, fontSet);
    if (fontSet > 8 && fontSet < int(std::tuple_size_v<FontNameTable>))
        return fontNames()[size_t(fontSet)];
    return {};
}

Resolution FormulaResolver::resolve(const QString &CurrentItem, std::int16_t FormulaKind, const QString &FormulaBody,
                                   const DialogView &view)
{
    const std::pair<std::int16_t, QString> key{FormulaKind, FormulaBody};
    // A cached miss logs this item text again; logMissing adds it only when it is not there, so
    // repeats add no duplicate.
    if (const auto found = settled.constFind(key); found != settled.constEnd()) {
        if (found->logged)
            logMissing(CurrentItem);
        return *found;
    }
    // Only exact hits and misses are put in settled; component matches ask again on each call.
    if (seekOnIndex(*IndexTable, u"構字式"_s, FormulaKind, FormulaBody))
        return *settled.insert(key, exactMatch());
    // When no component expands, the sequence and the set are both empty, both component seeks are
    // skipped and the formula counts as missing.
    const QString ComponentSequence = ExpandComponents(FormulaBody);
    if (!ComponentSequence.isEmpty() && seekOnIndex(*IndexTable, u"字根序二"_s, ComponentSequence))
        return componentMatch(CurrentItem, u"字根序二"_s, ComponentSequence, view);
    const QString ComponentSet = SortComponents(ComponentSequence);
    if (!ComponentSet.isEmpty() && seekOnIndex(*IndexTable, u"字根組二"_s, ComponentSet))
        return componentMatch(CurrentItem, u"字根組二"_s, ComponentSet, view);
    // The miss is cached with logged set, so later lookups of the same key log the item and return
    // without seeking.
    logMissing(CurrentItem);
    Resolution missing;
    missing.logged = true;
    return *settled.insert(key, missing);
}

Resolution FormulaResolver::resolveText(const QString &CurrentItem, bool bracketed, const DialogView &view)
{
    // The first and last characters, the brackets, are dropped and the body is sought as kind 4; a
    // five-character item gives a three-character body.
    if (bracketed)
        return resolve(CurrentItem, 4, CurrentItem.mid(1, CurrentItem.size() - 2), view);
    const formulaExtent::Key key = formulaExtent::keyOfFormula(CurrentItem);
    // An empty key body resolves to an empty Resolution with no lookup and no log entry.
    if (key.body.isEmpty())
        return {};
    return resolve(CurrentItem, key.kind, key.body, view);
}

FormulaResolver::Written FormulaResolver::writtenFor(const Resolution &chosen, const QString &formulaFont) const
{
    // A script form for the formula's font wins and is written with no font. Otherwise a positive
    // set picks an extension or table font, a negative set the resolution's own font (as
    // resolveNumber sets it), and zero gives no font.
    if (const QString form = chosen.scriptForms.formFor(formulaFont); !form.isEmpty())
        return {form, {}};
    const QString font = chosen.ChosenFontSet > 0   ? fontOfSet(formulaFont, chosen.ChosenFontSet)
                         : chosen.ChosenFontSet < 0 ? chosen.ChosenFont
                                                    : QString();
    return {chosen.ChosenChar, font};
}

QString FormulaResolver::pictureFont(const Resolution &chosen, const QString &formulaFont) const
{
    // A script form keeps the formula's font. Only table fonts (sets above 8) are used for
    // pictures; sets 1 to 8 and unnamed sets fall back to the component font.
    if (!chosen.scriptForms.formFor(formulaFont).isEmpty())
        return formulaFont;
    if (chosen.ChosenFontSet > 8)
        if (const QString font = fontOfSet(formulaFont, chosen.ChosenFontSet); !font.isEmpty())
            return font;
    return ComponentFontName(formulaFont);
}

Resolution FormulaResolver::resolveNumber(qint64 number)
{
    Resolution chosen;
    // Numbers beyond 32 bits, or not on the 編號 index, throw the invalid procedure call error.
    if (number > std::numeric_limits<qint32>::max() || !seekOnIndex(*IndexTable, u"編號"_s, number))
        throw runtimeError::invalidProcedureCall();
    // Set -1 makes writtenFor use ChosenFont, the fixed font of numbered glyphs.
    chosen.FormulaOverride = QChar(numberedGlyph);
    chosen.ChosenChar = requiredText(*IndexTable, u"字碼"_s);
    chosen.ChosenFont = u"gkp98m"_s;
    chosen.ChosenFontSet = -1;
    return chosen;
}

ScriptForms FormulaResolver::scriptFormsOfRow() const
{
    return {textOrEmpty(*IndexTable, u"小篆"_s), textOrEmpty(*IndexTable, u"金文"_s),
            textOrEmpty(*IndexTable, u"甲骨文"_s), textOrEmpty(*IndexTable, u"楚系文字"_s)};
}

Resolution FormulaResolver::exactMatch() const
{
    Resolution chosen;
    chosen.ChosenChar = requiredText(*IndexTable, u"字碼"_s);
    chosen.scriptForms = scriptFormsOfRow();
    chosen.FormulaOverride = textOrEmpty(*IndexTable, u"字形"_s);
    // A non-zero 字體 gives the font set and leaves FormulaText empty; with Null or zero there is no
    // set, and FormulaText takes the 字形 text.
    const QVariant font = IndexTable->Fields(u"字體"_s);
    if (!font.isNull() && font.toLongLong() != 0)
        chosen.ChosenFontSet = toInteger16(font);
    else
        chosen.FormulaText = chosen.FormulaOverride;
    return chosen;
}

Resolution FormulaResolver::componentMatch(const QString &CurrentItem, const QString &field, const QString &value,
                                          const DialogView &view)
{
    Resolution chosen;
    chosen.scriptForms = scriptFormsOfRow();
    // An item already in the log returns as logged with no character, before any candidates are
    // read or shown.
    log.ensureLoaded();
    if (log.IsInMissingLog(CurrentItem)) {
        chosen.logged = true;
        return chosen;
    }

    std::vector<Candidate> candidates;
    // Rows are read from the position the seek left, while the field still equals the sought
    // value, up to the chooser's limit; with a limit of 10 and 14 matching rows, only the first 10
    // are offered.
    for (; !IndexTable->Eof() && IndexTable->Fields(field).toString() == value
           && candidates.size() < size_t(CandidateChooser::maxCandidates);
         IndexTable->MoveNext()) {
        Candidate candidate;
        candidate.CandChar = textOrEmpty(*IndexTable, u"字碼"_s);
        candidate.CandKind = toInteger16(IndexTable->Fields(u"連接符號"_s));
        candidate.CandBody = requiredText(*IndexTable, u"部件序"_s);
        candidate.CandOverride = textOrEmpty(*IndexTable, u"字形"_s);
        const std::int16_t fontSet = toInteger16(IndexTable->Fields(u"字體"_s));
        candidate.CandFontSet = QString::number(fontSet);
        // Candidate fonts are always named in the Kai style, whatever the document's font.
        candidate.CandFont = fontOfSet(u"標楷體"_s, fontSet);
        candidates.push_back(candidate);
    }

    // The stop check lies between before and after, so a document closed during the dialog throws
    // RunStopped and after never runs.
    if (view.before)
        view.before();
    const std::optional<Candidate> choice = ShowCandidates(chooser, CurrentItem, candidates, log);
    if (stopCondition && stopCondition())
        throw RunStopped{};
    if (view.after)
        view.after();
    // No choice, or one with no character, returns no character; logged tells whether the dialog
    // put the item in the log.
    if (!choice || choice->CandChar.isEmpty()) {
        chosen.logged = log.IsInMissingLog(CurrentItem); // 以上皆非 puts it there
        return chosen;
    }
    chosen.ChosenChar = choice->CandChar;
    chosen.ChosenFontSet = std::int16_t(choice->CandFontSet.toInt());
    chosen.ChosenFont = choice->CandFont;
    chosen.FormulaOverride = choice->CandOverride;
    chosen.FormulaText = BuildFormulaText(choice->CandOverride, choice->CandKind, choice->CandBody);
    return chosen;
}

void FormulaResolver::logMissing(const QString &CurrentItem)
{
    log.ensureLoaded();
    if (!log.IsInMissingLog(CurrentItem))
        log.add(CurrentItem);
}

QString FormulaResolver::BuildFormulaText(const QString &FormulaOverride, int FormulaKind, const QString &FormulaBody)
{
    if (!FormulaOverride.isEmpty())
        return FormulaOverride;
    // Kinds 1 to 3 join components with the kind's operator, but a repeat symbol keeps the next
    // component to itself: components A, repeat R, B under kind 2 give A, operator, R, B.
    if (FormulaKind >= 1 && FormulaKind <= 3) {
        const QStringList characters = ComponentCharacters(FormulaBody);
        QString text;
        for (qsizetype i = 0; i < characters.size(); ++i) {
            text += characters[i];
            if (characters[i].size() == 1 && isRepeatSymbol(characters[i][0]) && i + 1 < characters.size())
                text += characters[++i];
            if (i + 1 < characters.size())
                text += KindOperator(FormulaKind);
        }
        return text;
    }
    // Kind 5 is the body unchanged; every other kind, 4 included, is wrapped in the opening and
    // closing brackets.
    if (FormulaKind == 5)
        return FormulaBody;
    return QChar(openingBracket) + FormulaBody + QChar(closingBracket);
}

QString FormulaResolver::ExpandComponents(const QString &FormulaBody)
{
    const QStringList characters = ComponentCharacters(FormulaBody);
    QString ComponentSequence;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // A repeat symbol makes the next component's sequence count times over; a repeat symbol at
        // the end, with nothing after it, ends the loop.
        int count = characters[i].size() == 1 ? repeatCount(characters[i][0]) : 0;
        if (count > 0) {
            if (++i == characters.size())
                break;
        } else {
            count = 1;
        }
        // Components not on the 字形 index are skipped; a kind-9 component is left out unless a
        // repeat symbol counts it.
        if (!seekOnIndex(*IndexTable, u"字形"_s, characters[i]))
            continue;
        if (count == 1 && IndexTable->Fields(u"連接符號"_s).toLongLong() == neverExpanded)
            continue;
        ComponentSequence += requiredText(*IndexTable, u"字根序二"_s).repeated(count);
    }
    return ComponentSequence;
}

QString FormulaResolver::SortComponents(const QString &ComponentSequence)
{
    const QStringList characters = ComponentCharacters(ComponentSequence);
    // More than 31 components throw subscript out of range, the limit of the fixed numbers array.
    if (characters.size() > maxSortedComponents)
        throw runtimeError::subscriptOutOfRange();
    std::array<std::int16_t, maxSortedComponents> numbers{};
    for (qsizetype i = 0; i < characters.size(); ++i) {
        dao::Recordset &table = components();
        table.Seek(u"="_s, characters[i]);
        // A component missing from the table, or with a Null number, keeps 0 as its sort number.
        if (!table.NoMatch() && !table.Fields(u"編號"_s).isNull())
            numbers[size_t(i)] = toInteger16(table.Fields(u"編號"_s));
    }
    return ExchangeSortByNumber(characters, std::span(numbers.data(), size_t(characters.size())));
}
