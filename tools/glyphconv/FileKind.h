#pragma once

#include <QString>

// The kinds of file the batch converter converts, told by the extension of
// the file's name (any case). Any other file is passed over and not copied.
enum class FileKind { None, Word, PowerPoint, PlainText };

// "x.DOC" Word, "x.ppt" PowerPoint, "x.txt", "x.a", "x.B", "x.c" plain text;
// "x.dst", "x.docx", "noext", "t.txt.bak" none.
FileKind fileKindOf(const QString &fileName);

// The kinds above in the user's words, for a file passed over:
// "純文字為txt a b c, Word為doc, PowerPoint為ppt".
QString convertedKindsInWords();
