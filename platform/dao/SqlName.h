#pragma once

#include <QString>

namespace dao {

// A table, column or index name as an SQL identifier: in double quotes, with
// a double quote inside doubled. The one way a name enters SQL text.
QString quoteName(const QString &name);

} // namespace dao
