/*
 * Positions a shared recordset on an exact key match. The index is always set before the seek, and
 * NoMatch after it tells whether a row was found.
 */
#include "SeekOnIndex.h"

#include "Recordset.h"

using namespace Qt::StringLiterals;

bool seekOnIndex(dao::Recordset &recordset, const QString &index, const QVariant &key)
{
    recordset.setIndex(index);
    recordset.Seek(u"="_s, key);
    return !recordset.NoMatch();
}

bool seekOnIndex(dao::Recordset &recordset, const QString &index, const QVariant &key1, const QVariant &key2)
{
    recordset.setIndex(index);
    recordset.Seek(u"="_s, key1, key2);
    return !recordset.NoMatch();
}
