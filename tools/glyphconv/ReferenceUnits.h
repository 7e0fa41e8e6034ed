#pragma once

#include <QString>

#include <array>

// The reference units of the batch converter, in the order of its list: the
// unit's name, its value in setting RefFile, and its mapping database in the
// main program's folder.
struct ReferenceUnit {
    QString name;
    QString refFileValue;
    QString databaseFile;
};

inline const std::array<ReferenceUnit, 2> referenceUnits = {{
    {QStringLiteral("Qenli計算中心"), QStringLiteral("1"), QStringLiteral("glyphconv01.mdb")},
    {QStringLiteral("QenliMorvath"), QStringLiteral("2"), QStringLiteral("glyphconv02.mdb")},
}};
