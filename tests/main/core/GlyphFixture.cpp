#include "GlyphFixture.h"

#include "FixtureDatabases.h"
#include "Recordset.h"

using namespace Qt::StringLiterals;

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Takes the text by value and replaces each character in place. The circled-number loop maps u'①'
// + 3 (④) to 0xF6A6, and so on up to ⑪ to 0xF6AD; ① to ③ and ⑫ onward stay as they are.
QString withSymbols(QString text)
{
    static const std::pair<char16_t, char16_t> standIns[] = {
        {u'＋', 0xF6A4}, {u'－', 0xF6A3}, {u'＊', 0xF6A5}, {u'（', 0xF6AE}, {u'）', 0xF6AF}, {u'〇', 0xF6B0},
    };
    for (const auto &[standIn, symbol] : standIns)
        text.replace(QChar(standIn), QChar(symbol));
    for (int row = 4; row <= 11; ++row)
        text.replace(QChar(char16_t(u'①' + row - 1)), QChar(char16_t(0xF6A6 + row - 4)));
    return text;
}

void loadConnectionSymbols(SharedState &state)
{
    static const char16_t symbols[] = {0xF6A4, 0xF6A3, 0xF6A5, 0xF6A6, 0xF6A7, 0xF6A8, 0xF6A9,
                                       0xF6AA, 0xF6AB, 0xF6AC, 0xF6AD, 0xF6AE, 0xF6AF, 0xF6B0};
    // Row n takes symbols[n - 1], so row 1 is 0xF6A4 and row 4 is 0xF6A6; index 0 of
    // connectionSymbols is not written.
    for (int row = 1; row <= SharedState::connectionSymbolCount; ++row)
        state.connectionSymbols[row] = QString(QChar(symbols[row - 1]));
}

GlyphFixture::GlyphFixture(const QString &mainRows, const QMap<QString, QString> &scriptRows)
{
    QMap<QString, QString> rows;
    for (auto it = scriptRows.begin(); it != scriptRows.end(); ++it)
        rows.insert(it.key(), withSymbols(it.value()));
    // The main database gets the base rows first and mainRows after them, and only mainRows pass
    // through withSymbols. QMap::insert replaces any glyphkeep.mdb entry already in scriptRows.
    rows.insert(u"glyphkeep.mdb"_s, fixtures::fixtureText(u"rows/base-main.sql"_s) + withSymbols(mainRows));
    const std::filesystem::path folder = dir.path().toStdU16String();
    fixtures::buildDatabases(folder, rows);
    shared.OpenDatabases(folder);
    // LoadConnectionSymbols reads from the recordsets that OpenSharedRecordsets returns, so it can
    // only run after OpenDatabases.
    shared.LoadConnectionSymbols(*shared.OpenSharedRecordsets());
    shared.defaultFontName = u"標楷體"_s;
    shared.fontName = u"標楷體"_s;
}
