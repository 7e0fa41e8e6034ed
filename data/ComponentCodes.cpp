#include "ComponentCodes.h"

#include "LookAlikeComponents.h"

#include <stdexcept>

namespace {

constexpr char16_t firstPrivateUse = 0xE000;
constexpr char16_t firstTrigram = 0xEDC0;

} // namespace

ComponentCodes::ComponentCodes(QHash<char32_t, char32_t> radicalStandIns)
    : m_standIns(std::move(radicalStandIns))
{
}

QChar ComponentCodes::forCharacter(char32_t character)
{
    // Look-alikes are checked first, so even a component inside the Basic Multilingual Plane
    // becomes its standard character.
    for (const LookAlike &same : writtenAsStandard) {
        if (same.component == character)
            return QChar(same.standard);
    }
    if (character <= 0xFFFF)
        return QChar(char16_t(character));
    if (const char32_t standIn = m_standIns.value(character)) {
        m_characters.insert(QChar(char16_t(standIn)), character);
        return QChar(char16_t(standIn));
    }
    return privateUse(QString::fromUcs4(&character, 1), character);
}

QChar ComponentCodes::forPart(const QString &text)
{
    return privateUse(text, 0);
}

QChar ComponentCodes::privateUse(const QString &key, char32_t character)
{
    if (const auto found = m_privateUse.constFind(key); found != m_privateUse.cend())
        return *found;
    // Codes run from E000 to EDBF, 3,520 in all. A new key beyond that throws instead of reaching
    // the trigrams.
    if (m_next == firstTrigram)
        throw std::length_error("more components without a character than private-use codes");
    const QChar code(m_next++);
    m_privateUse.insert(key, code);
    m_characters.insert(code, character);
    return code;
}

char32_t ComponentCodes::characterOf(QChar component) const
{
    // An unrecorded private-use code gives 0; any other unrecorded QChar gives itself.
    return m_characters.value(component, isPrivateUse(component) ? 0 : component.unicode());
}

bool ComponentCodes::isPrivateUse(QChar component)
{
    return component.unicode() >= firstPrivateUse && component.unicode() < firstTrigram;
}
