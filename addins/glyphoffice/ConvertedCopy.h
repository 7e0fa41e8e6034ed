#pragma once

#include <QString>

// The name of a converted copy: the document's folder, "/", its name up to
// its last "." (the whole name when it has none or its only "." comes first),
// the mark ("☆" characters, "★" pictures) and the extension (".docx").
QString ConvertedCopy(const QString &folder, const QString &name, QChar mark, const QString &extension);

// Whether the file is a converted copy of the document, as ConvertedCopy names
// one beside it with either mark and any extension (full names, "" for a
// document without a file).
bool IsConvertedCopyOf(const QString &copyFullName, const QString &sourceFullName);

#include <memory>

namespace office {
class Application;
class Document;
} // namespace office

// Writes the source's content to the copy's file in a host format (its name
// and format stay the source's) and opens the copy in a window of its own,
// after closing a copy of that name left open by an earlier run. Null when
// that cannot be done, or the copy would be the source itself.
std::shared_ptr<office::Document> OpenConvertedCopy(office::Application &application, office::Document &source,
                                                    const QString &copyName, const QString &format);
