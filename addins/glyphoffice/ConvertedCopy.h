#pragma once

#include <QString>

// The name of a converted copy: the document's folder, "/", its name up to
// its last "." (the whole name when it has none or its only "." comes first),
// the mark ("☆" characters, "★" pictures) and the extension (".docx").
QString ConvertedCopy(const QString &folder, const QString &name, QChar mark, const QString &extension);
