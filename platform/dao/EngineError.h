#pragma once

#include <QString>

#include <exception>
#include <string>

namespace dao {

// Where an engine error happened: the database file, and the table and index
// when one is involved. Empty parts are unknown or not involved.
struct ErrorPlace {
    QString file;
    QString table;
    QString index;
};

// The one error of the database engine. Number is the engine's error number:
// a JetError for conditions the layer detects itself, or SQLite's extended
// result code for failures SQLite reports; Description is the engine's text,
// followed by the place where the error happened once the layer knows it
// ("database disk image is malformed [in '/x/glyphkeep.mdb', table '檢字表',
// index '字形']").
class EngineError : public std::exception
{
public:
    EngineError(int number, QString description);

    int Number() const { return m_number; }
    QString Description() const;
    const char *what() const noexcept override { return m_what.c_str(); }

    // The same error with the parts of `place` it does not know yet. A part
    // that the engine's text names already (in quotes) is not repeated.
    EngineError at(const ErrorPlace &place) const;

private:
    int m_number;
    QString m_text; // the engine's text
    ErrorPlace m_place;
    std::string m_what; // "number: description" in UTF-8
};

} // namespace dao
