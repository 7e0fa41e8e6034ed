#pragma once

#include <QString>

// Section [Convert] of the settings file glyphkeep.ini in the main program's
// folder, shared by the batch tools. Values are read at window load and
// written at window unload.
class ConvertSection
{
public:
    static inline const QString RefFile = QStringLiteral("RefFile");
    static inline const QString SrcPath = QStringLiteral("SrcPath");
    static inline const QString DstPath = QStringLiteral("DstPath");
    static inline const QString FixPath = QStringLiteral("FixPath");

    // Every value is written as a field of this many characters, padded at
    // its end with blanks or cut; the reader drops the blanks again.
    static constexpr int fieldWidth = 255;

    // programFolder ends with its separator. Without one (no main program
    // folder), every value reads as its default and nothing is written:
    // there is no settings file to write to.
    explicit ConvertSection(const QString &programFolder);

    // Default 0.
    int readInteger(const QString &key) const;
    // Default "", at most 255 bytes of code page 950.
    QString readText(const QString &key) const;
    void write(const QString &key, const QString &value) const;

private:
    QString m_file;
};
