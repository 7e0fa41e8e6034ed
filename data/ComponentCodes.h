#pragma once

#include <QChar>
#include <QHash>
#include <QString>

// The one UTF-16 character that writes a component in a formula, as every
// procedure on formulas reads them one character at a time:
// - a component that the Taiwan standard writes as a standard character is
//   that character (writtenAsStandard of LookAlikeComponents.h);
// - a character of the Basic Multilingual Plane is itself;
// - a character beyond it is the CJK radical character that stands for it
//   (such as ⺮ for 𥫗), else a private-use code of its own;
// - a part that no character writes ("{12}", "〾X") is a private-use code of
//   its own, one per distinct text.
// Private-use codes are handed out from U+E000 upwards in the order asked for
// and stay below U+EDC0, where the trigram characters begin.
class ComponentCodes
{
public:
    explicit ComponentCodes(QHash<char32_t, char32_t> radicalStandIns);

    QChar forCharacter(char32_t character);
    QChar forPart(const QString &text);

    // The character a component writes: itself, the character a stand-in or
    // private-use code was given for, 0 for a part.
    char32_t characterOf(QChar component) const;
    static bool isPrivateUse(QChar component);

private:
    QChar privateUse(const QString &key, char32_t character);

    QHash<char32_t, char32_t> m_standIns;
    QHash<QString, QChar> m_privateUse;
    QHash<QChar, char32_t> m_characters; // stand-ins and private-use codes
    char16_t m_next = 0xE000;
};
