#pragma once

#include <QString>
#include <QVariant>

namespace dao {
class Recordset;
}

// Sets the index, then seeks "=" the keys; true when a row was found. Shared
// recordsets keep whatever index their last user set, so every seek of the
// glyph procedures names its index.
bool seekOnIndex(dao::Recordset &recordset, const QString &index, const QVariant &key);
bool seekOnIndex(dao::Recordset &recordset, const QString &index, const QVariant &key1, const QVariant &key2);
