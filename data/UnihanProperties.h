#pragma once

#include <QHash>
#include <QString>

#include <filesystem>

// Property names of the Unihan database that the builder reads.
namespace unihan {
inline const QString bigFive = QStringLiteral("kBigFive");                       // Big5 code, 4 hex digits
inline const QString mandarin = QStringLiteral("kMandarin");                     // pinyin; two values: mainland, Taiwan
inline const QString radicalStrokeKangXi = QStringLiteral("kRSKangXi");          // "radical.residual strokes"
inline const QString radicalStrokeUnicode = QStringLiteral("kRSUnicode");        // the same, for every ideograph
inline const QString compatibilityVariant = QStringLiteral("kCompatibilityVariant"); // unified twin of a compatibility ideograph
inline const QString simplifiedVariant = QStringLiteral("kSimplifiedVariant");
inline const QString traditionalVariant = QStringLiteral("kTraditionalVariant");
inline const QString semanticVariant = QStringLiteral("kSemanticVariant");
inline const QString zVariant = QStringLiteral("kZVariant");
inline const QString hanYu = QStringLiteral("kHanYu"); // place in 漢語大字典
inline const QString cangjie = QStringLiteral("kCangjie");           // the primary Cangjie code, version 3
inline const QString totalStrokes = QStringLiteral("kTotalStrokes"); // stroke counts; the first (Chinese) one rules
} // namespace unihan

// The Unihan properties the builder needs, read from the bzip2 files that
// Debian's unicode-data installs in /usr/share/unicode (Unihan_Readings.txt.bz2
// and so on, lines "U+4E00<tab>kProperty<tab>value").
class UnihanProperties
{
public:
    // Reads the files of the folder that hold the properties in unihan::.
    static UnihanProperties read(const std::filesystem::path &folder);

    // The value of a property for a code point; "" when it has none.
    QString value(const QString &property, char32_t codePoint) const;
    // Every code point with the property, and its value.
    const QHash<char32_t, QString> &values(const QString &property) const;

private:
    QHash<QString, QHash<char32_t, QString>> m_values;
};

// The code point of a "U+XXXX" token; 0 when the text is no such token.
char32_t parseCodePoint(QStringView token);
