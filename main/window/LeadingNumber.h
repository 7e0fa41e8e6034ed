#pragma once

#include <QString>

#include <optional>

// The value of a text's leading number, as a typed size or count reads: an
// optional sign, then digits and a decimal point ("14pt" 14, "14.5" 14.5,
// " 18" 18); none when the text does not start with one.
std::optional<double> leadingNumber(const QString &text);
