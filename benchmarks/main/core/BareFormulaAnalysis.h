#pragma once

#include <QString>

#include <filesystem>

struct sqlite3;
struct sqlite3_stmt;
struct SharedState;

// The bare reference of the formula analysis benchmark: the searches that the
// analysis of a typed text makes, with the same keys, in the same order, each
// reading the rows of its key and the columns the analysis reads of them,
// through the SQLite C API alone, on a connection opened as the layer opens
// its own (read-only, no mutexes, file mapped, one read transaction), every
// statement prepared once. In the benchmark's table every component is its
// own root, so a root sequence costs one 字形 search per character.
class BareFormulaAnalysis
{
public:
    // The keys of the typed text, worked out once through the analysis' own
    // steps on state (whose main database is file).
    BareFormulaAnalysis(const std::filesystem::path &file, SharedState &state, const QString &typedText);
    ~BareFormulaAnalysis();
    BareFormulaAnalysis(const BareFormulaAnalysis &) = delete;
    BareFormulaAnalysis &operator=(const BareFormulaAnalysis &) = delete;

    // Runs the searches up to the first that finds rows; the 編號 of its
    // last row read, -1 when none finds any.
    qint64 run();

private:
    // Steps through the rows of the key; the first column of the last row
    // read, -1 for none. With firstOnly, reads the first row alone (a Seek
    // whose row is read and left).
    qint64 rows(sqlite3_stmt *statement, const QString &key, bool firstOnly = false);
    void characters(sqlite3_stmt *statement, const QString &text);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_formula = nullptr;
    sqlite3_stmt *m_glyph = nullptr;
    sqlite3_stmt *m_derived[4] = {};
    sqlite3_stmt *m_altForm = nullptr;
    sqlite3_stmt *m_componentNumber = nullptr;

    int m_kind = 0;
    QString m_key;
    QString m_roots;
    QString m_variantRoots;
    QString m_componentSet;
    QString m_variantSetInput; // the component set written in variant forms, before sorting
    QString m_variantSet;
};
