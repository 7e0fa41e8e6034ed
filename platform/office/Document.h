#pragma once

#include "Window.h"

#include <QString>

namespace office {

// What every open document, workbook, presentation or page has.
// `Path` is its folder ("" until it has a file), `Name` its file name,
// `FullName` both joined by "/".
class Document {
public:
    virtual ~Document() = default;

    virtual QString Name() const = 0;
    virtual QString Path() const = 0;
    virtual QString FullName() const = 0;
    // False when the document has changes not yet saved.
    virtual bool Saved() const = 0;
    // Saves to its file. A document without a file asks the user for one
    // (Path() stays "" when the user cancels).
    virtual void Save() = 0;
    // Saves under another file name, which the document takes; `format` is a
    // host filter (see each host), "" keeps the host's format for the name's
    // extension. An existing file is replaced.
    virtual void SaveAs(const QString& fullName, const QString& format = {}) = 0;
    // Writes the document's content to another file in a host filter ("" as
    // for SaveAs), leaving the document as it is: its name, format and
    // unsaved changes stay. An existing file is replaced. A host without it
    // throws OfficeError.
    virtual void SaveCopyAs(const QString& fullName, const QString& format = {});
    // The host filter the document was loaded with or last saved in.
    virtual QString SaveFormat() const = 0;
    // A user-defined text property of the document, which its file keeps
    // ("" when it has none). Setting one is a change to the document. A host
    // without them has none, and throws OfficeError when one is set.
    virtual QString CustomProperty(const QString& name) const;
    virtual void SetCustomProperty(const QString& name, const QString& value);
    // Closes the window without saving.
    virtual void Close() = 0;
    // Whether the document was closed (by the user or by Close) since it was
    // handed out; a host whose documents cannot go away answers false.
    virtual bool Closed() const { return false; }
    virtual Window& ActiveWindow() = 0;
};

// The host filter that SaveAs takes for a file name's extension ("" when none fits).
QString filterForExtension(const QString& fullName);

} // namespace office
