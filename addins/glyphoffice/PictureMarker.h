#pragma once

#include <QString>

#include <optional>

// The mark a formula picture's alternative text starts with, the formula
// after it: ConvertImgToExp turns such a picture back into its formula. A
// picture marked by hand with the half-width "●=" is taken as well.
namespace pictureMarker {

inline const QString Marker = QStringLiteral("●＝");

// The formula after the mark; nullopt for a text that starts with neither mark.
inline std::optional<QString> formulaOf(const QString &alternativeText)
{
    if (!alternativeText.startsWith(Marker) && !alternativeText.startsWith(QStringLiteral("●=")))
        return std::nullopt;
    return alternativeText.mid(Marker.size());
}

} // namespace pictureMarker
