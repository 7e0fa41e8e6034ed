#pragma once

#include <QString>

#include <exception>
#include <string>

namespace dao {

// The one error of the database engine. Number is the engine's error number:
// a JetError for conditions the layer detects itself, or SQLite's extended
// result code for failures SQLite reports; Description is the engine's text.
class EngineError : public std::exception
{
public:
    EngineError(int number, QString description);

    int Number() const { return m_number; }
    QString Description() const { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    std::string m_what; // "number: description" in UTF-8
};

} // namespace dao
