#pragma once

#include <QString>
#include <QVariant>

#include <filesystem>
#include <utility>
#include <vector>

// A mapping database of the converter built for a test: the schema of
// tests/fixtures/glyphconv/mapping-schema.sql and the given rows, in order.
struct MappingRow {
    QString oldCode;
    QVariant formula; // a null QVariant for Null
};

void buildMappingDatabase(const std::filesystem::path &file, const std::vector<MappingRow> &rows);
