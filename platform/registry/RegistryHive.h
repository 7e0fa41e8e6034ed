#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The keys and values of one hive, as its file holds them.
//
// A key is named by its path from the hive's root, its names joined by "\";
// key and value names are matched without case and keep the spelling they were
// created with. A value keeps its type and its bytes exactly; the empty name is
// the key's default value. Creating a key creates the keys above it.
//
// File format (UTF-8 JSON text, so that it can be read and mended by hand):
//   {"glyphkeep-registry": 1,
//    "keys": [{"key": "Software\\Classes\\.txt",
//              "values": [{"name": "", "type": 1, "data": "74 78 74 66 69 6c 65 00"}]}]}
// "data" is the value's bytes in hexadecimal (blanks allowed); keys are listed
// parents first, in the order of their folded paths. The hive's root (the
// empty path, "key": "") always exists and may hold values too.
class RegistryHive {
public:
    RegistryHive();

    struct Value {
        QString name;
        std::uint32_t type = 0;
        QByteArray data;
    };

    // nullopt when the bytes are not a hive file (an empty file is an empty hive).
    static std::optional<RegistryHive> parse(const QByteArray &file);
    QByteArray serialize() const;

    bool hasKey(const QStringList &path) const;
    void createKey(const QStringList &path);
    // nullptr when the key or the value is missing.
    const Value *value(const QStringList &path, const QString &name) const;
    // The key must exist (hasKey).
    void setValue(const QStringList &path, const Value &value);
    // False when the key or the value is missing.
    bool deleteValue(const QStringList &path, const QString &name);

private:
    struct Key {
        QString path; // as first spelt, names joined by "\"
        std::vector<Value> values;
    };

    static QString fold(const QString &name);
    static QString foldedPath(const QStringList &path);
    // Creates the key and the keys above it where missing.
    Key &makeKey(const QStringList &path);
    static void setValue(Key &key, const Value &value);
    Key *findKey(const QStringList &path);
    const Key *findKey(const QStringList &path) const;

    std::map<QString, Key> keys; // by folded path
};
