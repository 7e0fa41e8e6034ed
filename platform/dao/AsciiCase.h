#pragma once

#include <QString>
#include <QStringView>

// Case rules of the engine: names and Like patterns ignore the case of the
// ASCII letters A-Z only; every other character compares by its code.
namespace dao {

constexpr char32_t foldAscii(char32_t c)
{
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

constexpr char32_t otherAsciiCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + (U'a' - U'A');
    if (c >= U'a' && c <= U'z')
        return c - (U'a' - U'A');
    return c;
}

QString foldAscii(QStringView text);

} // namespace dao
