#pragma once

#include <QString>

// The name of a converted copy: the document's folder, "/", its name up to
// its last "." (the whole name when it has none or its only "." comes first),
// the mark ("☆" characters, "★" pictures) and the extension (".docx").
QString ConvertedCopy(const QString &folder, const QString &name, QChar mark, const QString &extension);

// Whether the file is a converted copy of the document, as ConvertedCopy or
// CopyNameFor names one beside it with either mark and any extension (full
// names, "" for a document without a file).
bool IsConvertedCopyOf(const QString &copyFullName, const QString &sourceFullName);

#include <memory>

namespace office {
class Application;
class Document;
} // namespace office

// The copy a run makes of the source, beside it: its full name, and the
// copy open in a window of its own (null when it could not be made).
//
// The name is ConvertedCopy's, unless a file of that name is not a copy made
// from this source (the copy of another document of the same name up to its
// extension, as report.odt and report.docx both give report☆.docx, or a file
// of the user's); then the same name with the source's extension in brackets
// after the mark, report☆(odt).docx, which no other document's copy takes. A
// run replaces only a copy made from its own source: when a file that is not
// one holds that name too, no copy is made (and the name is ConvertedCopy's).
// A file of either name that is not open is opened to read which document
// it was made from.
//
// The source's content is written to the copy's file in the host format
// (the source keeps its name and format), after closing a copy of that name
// left open by an earlier run; the copy is opened and records which document
// it was made from. No copy either when it would be the source itself.
// Without a copy, `why` says what stood in the way, in words the user can
// act on (the office's own words when it refused to save or open it).
struct ConvertedCopyFile {
    QString name;
    std::shared_ptr<office::Document> document;
    QString why;
};
ConvertedCopyFile OpenConvertedCopy(office::Application &application, office::Document &source, QChar mark,
                                    const QString &extension, const QString &format);

// The message of a run that got no copy: the copy's name and why.
QString NoCopyMessage(const ConvertedCopyFile &made);
