#pragma once

#include "DerivationOptions.h"
#include "SharedState.h"

#include <QString>
#include <QVariantList>

#include <optional>

struct ScriptTables;

// One search of the component search: the 檢字表 field it matches, its Like
// pattern and the SQL that lists the glyphs found.
//
// Typed text never becomes SQL text: the root text and the pattern are the
// parameters of the SQL; field names, filters and ordering come from fixed
// tables. The engine's Like reads Jet's patterns (* ? # [..] [!..]) as they
// are, so the pattern is bound unchanged.
struct DerivationSearch {
    const ScriptTables *script = nullptr; // whose database is queried
    QString fieldName;                    // searchFieldName
    QString rootText;                     // the text of the root row
    QString pattern;
    QString sql;
    QVariantList params; // the root text (component fields only), then the pattern

    // A component field (部件序, 部件序二) rather than a root field (字根...).
    bool isComponentField() const;
    // A pattern of nothing but "*" (or none at all) would list the whole
    // table: such a search runs no query.
    bool listsWholeTable() const;
};

// Builds the searches of the component search window over the shared
// recordsets. Main thread only; one object per window, which keeps the
// script recordsets that 建構組字式 last chose.
class DerivationQuery
{
public:
    explicit DerivationQuery(SharedState &state);

    // A whole load of the typed query (its blanks already trimmed) in the
    // current script: a repeat symbol and its component become that component
    // two to four times; the field follows the options; an ancient script
    // searches its own variant-written roots. Sets searchFieldName.
    DerivationSearch wholeLoad(const QString &query, const DerivationOptions &options);
    // A level load under an opened row of this text, in a tree loaded in
    // scriptName: no repeat symbol and no script variant-written roots; the
    // order and database follow scriptName, the pattern's lookups the
    // current script. Sets searchFieldName.
    DerivationSearch levelLoad(const QString &rowText, const QString &scriptName, const DerivationOptions &options);

    // The Like pattern of the formula for the field named by searchFieldName,
    // looked up in the current script; with sqlSyntax the Jet wildcards typed
    // in a root sequence stand as typed. Everything else in a pattern is meant
    // literally: a wildcard character there is bracketed ("[*]").
    QString 建構組字式(const QString &formula, bool sqlSyntax);

private:
    // The current script's 檢字表 and 字根, index 字形 on both; a script none
    // of the five keeps the last ones.
    void selectScriptRecordsets();
    QString rootSequencePattern(const QString &formula, const QString &field, bool sqlSyntax);
    QString rootSetPattern(const QString &formula, const QString &field);
    // The 異寫 of a root in the main 異寫字根, if it lists one.
    std::optional<QString> regularAltForm(const QString &root) const;
    QString withAncientAltForms(const QString &query, const ScriptTables &script) const;
    DerivationSearch search(const QString &scriptName, const QString &field, const QString &rootText,
                            const QString &query, const DerivationOptions &options);

    SharedState &state;
    SharedState::RecordsetPtr scriptGlyphRecordset;
    SharedState::RecordsetPtr scriptComponentRecordset;
};
