#include "LeadingNumber.h"

std::optional<double> leadingNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    while (end < trimmed.size() && (trimmed[end].isDigit() || trimmed[end] == u'.'))
        ++end;
    bool isNumber = false;
    const double value = trimmed.first(end).toDouble(&isNumber);
    return isNumber ? std::optional<double>(value) : std::nullopt;
}
