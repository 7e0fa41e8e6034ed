/*
 * Holds one hive in memory as a std::map from folded key path to a Key, which holds the key's
 * first spelling and its values. parse fills that map from the JSON file through makeKey and
 * setValue, and serialize writes it back in the map's order. The root key at the empty path is
 * inserted by the constructor, and makeKey and findKey depend on it being there.
 */
#include "RegistryHive.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>

using namespace Qt::StringLiterals;

namespace {

// The member named by this tag must hold formatVersion for parse to accept the file.
const QString formatTag = u"glyphkeep-registry"_s;
constexpr int formatVersion = 1;

// Accepts an entry only with a string name, a whole-number type in the DWORD range and a hex data
// string. Only spaces are removed from the data, so "0a ff" gives the two bytes 0x0a 0xff, while
// "abc" (odd length) or a tab is rejected.
std::optional<RegistryHive::Value> parseValue(const QJsonValue &entry)
{
    const QJsonObject object = entry.toObject();
    const QJsonValue name = object.value("name"_L1);
    const QJsonValue type = object.value("type"_L1);
    const QJsonValue data = object.value("data"_L1);
    if (!name.isString() || !type.isDouble() || !data.isString())
        return std::nullopt;
    const double number = type.toDouble();
    // The range check comes before the cast. The comparison with the cast value rejects fractions
    // such as 1.5.
    if (number < 0 || number > 0xFFFFFFFFu || number != static_cast<std::uint32_t>(number))
        return std::nullopt;
    // Characters outside Latin-1 are not hex digits after this conversion, so data holding them is
    // rejected.
    QByteArray digits = data.toString().toLatin1();
    digits.replace(' ', "");
    const bool hex = std::all_of(digits.begin(), digits.end(),
                                 [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!hex || digits.size() % 2 != 0)
        return std::nullopt;
    return RegistryHive::Value{name.toString(), static_cast<std::uint32_t>(number),
                               QByteArray::fromHex(digits)};
}

} // namespace

RegistryHive::RegistryHive()
{
    keys.try_emplace(QString(), Key{});
}

QString RegistryHive::fold(const QString &name)
{
    // Full Unicode case folding, so names match without case beyond ASCII as well.
    return name.toCaseFolded();
}

QString RegistryHive::foldedPath(const QStringList &path)
{
    // {"Software", "CLASSES"} folds to "software\\classes", the map key.
    return fold(path.join(u'\\'));
}

std::optional<RegistryHive> RegistryHive::parse(const QByteArray &file)
{
    RegistryHive hive;
    // A file of only whitespace gives a hive holding just the root.
    if (file.trimmed().isEmpty())
        return hive;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    // A missing tag reads as 0 and is rejected, like any other version.
    if (root.value(formatTag).toInt() != formatVersion || !root.value("keys"_L1).isArray())
        return std::nullopt;
    for (const QJsonValue &entry : root.value("keys"_L1).toArray()) {
        const QJsonObject object = entry.toObject();
        const QJsonValue path = object.value("key"_L1);
        if (!path.isString())
            return std::nullopt;
        const QString spelt = path.toString();
        // An empty "key" names the root. Doubled, leading or trailing "\" yield an empty name and
        // reject the file.
        const QStringList names = spelt.isEmpty() ? QStringList() : spelt.split(u'\\');
        if (names.contains(QString()))
            return std::nullopt;
        // Missing parents are created here, so a file that omits them still parses. A key listed
        // twice merges its values, with later ones replacing type and data by setValue's rule.
        Key &key = hive.makeKey(names);
        // A missing "values" reads as an empty array, which gives a key with no values.
        for (const QJsonValue &valueEntry : object.value("values"_L1).toArray()) {
            const std::optional<Value> value = parseValue(valueEntry);
            if (!value)
                return std::nullopt;
            setValue(key, *value);
        }
    }
    return hive;
}

QByteArray RegistryHive::serialize() const
{
    QJsonArray list;
    // A parent's folded path is a prefix of its children's, so the map's order lists parents
    // first.
    for (const auto &[folded, key] : keys) {
        // The root is written only when it holds values, so an empty hive serializes with an empty
        // key list.
        if (folded.isEmpty() && key.values.empty())
            continue;
        QJsonArray values;
        for (const Value &value : key.values)
            values.append(QJsonObject{{"name"_L1, value.name},
                                      {"type"_L1, static_cast<double>(value.type)},
                                      {"data"_L1, QString::fromLatin1(value.data.toHex(' '))}});
        list.append(QJsonObject{{"key"_L1, key.path}, {"values"_L1, values}});
    }
    return QJsonDocument(QJsonObject{{formatTag, formatVersion}, {"keys"_L1, list}}).toJson();
}

RegistryHive::Key *RegistryHive::findKey(const QStringList &path)
{
    // An exact lookup of the folded path, with no walk through the parents.
    const auto found = keys.find(foldedPath(path));
    return found == keys.end() ? nullptr : &found->second;
}

const RegistryHive::Key *RegistryHive::findKey(const QStringList &path) const
{
    const auto found = keys.find(foldedPath(path));
    return found == keys.end() ? nullptr : &found->second;
}

bool RegistryHive::hasKey(const QStringList &path) const
{
    return findKey(path) != nullptr;
}

void RegistryHive::createKey(const QStringList &path)
{
    makeKey(path);
}

// The path and its folded form grow by one name per key, from the root down.
RegistryHive::Key &RegistryHive::makeKey(const QStringList &path)
{
    // try_emplace keeps entries that already exist, so a key keeps its first spelling. A new key
    // is spelt as this call gives every name: after {"Software"} exists, creating {"SOFTWARE",
    // "Foo"} stores the path "SOFTWARE\\Foo".
    Key *key = &keys.at(QString());
    QString spelt;
    QString folded;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (i > 0) {
            spelt += u'\\';
            folded += u'\\';
        }
        spelt += path[i];
        folded += fold(path[i]);
        key = &keys.try_emplace(folded, Key{spelt, {}}).first->second;
    }
    return *key;
}

const RegistryHive::Value *RegistryHive::value(const QStringList &path, const QString &name) const
{
    const Key *key = findKey(path);
    if (!key)
        return nullptr;
    const QString folded = fold(name);
    // A linear search that folds each stored name.
    const auto found = std::find_if(key->values.begin(), key->values.end(),
                                    [&](const Value &v) { return fold(v.name) == folded; });
    return found == key->values.end() ? nullptr : &*found;
}

void RegistryHive::setValue(const QStringList &path, const Value &value)
{
    // The key must exist, because findKey's result is dereferenced without a check.
    setValue(*findKey(path), value);
}

void RegistryHive::setValue(Key &key, const Value &value)
{
    const QString folded = fold(value.name);
    const auto found = std::find_if(key.values.begin(), key.values.end(),
                                    [&](const Value &v) { return fold(v.name) == folded; });
    // A new name is appended. An existing value keeps its first spelling, and only its type and
    // data are replaced.
    if (found == key.values.end()) {
        key.values.push_back(value);
        return;
    }
    found->type = value.type;
    found->data = value.data;
}

bool RegistryHive::deleteValue(const QStringList &path, const QString &name)
{
    Key *key = findKey(path);
    if (!key)
        return false;
    const QString folded = fold(name);
    // Removes every value whose folded name matches, and reports whether any was removed.
    return std::erase_if(key->values, [&](const Value &v) { return fold(v.name) == folded; }) > 0;
}
