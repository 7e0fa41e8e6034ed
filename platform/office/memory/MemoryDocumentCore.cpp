/*
 * Implements the file-level behaviour shared by in-memory documents: the name and folder, format,
 * custom properties and saving. Saving stores a clone of the content in the application's files
 * under the full name and clears the unsaved flag. The document must be attached with
 * setApplication before it can save or close, and close detaches it again. Changes to properties
 * mark the shared state as unsaved.
 */
#include "MemoryDocumentCore.h"

#include "MemoryApplication.h"
#include "office/Document.h"
#include "office/OfficeError.h"

#include <QFileInfo>

namespace office::memory {

MemoryDocumentCore::MemoryDocumentCore(int viewType, QString defaultFormat)
    : format_(std::move(defaultFormat)), window_(viewType)
{
    // Links the shared state to this window's selection, so ranges and shapes that hold the state
    // can select into the window.
    state_->selection = window_.memorySelection();
}

// Splits a full name into its file name and folder. For example, "C:/docs/a.docx" gives name
// "a.docx" and path "C:/docs". A bare "a.docx" leaves the path empty, and save() then treats the
// document as never saved.
void MemoryDocumentCore::setFullName(const QString& fullName)
{
    const QFileInfo file(fullName);
    name_ = file.fileName();
    path_ = fullName.contains(u'/') ? file.path() : QString();
}

QString MemoryDocumentCore::fullName() const
{
    // With an empty path, only the bare name is returned.
    return path_.isEmpty() ? name_ : path_ + u'/' + name_;
}

// Any operation that needs the host goes through here, so it throws once the document is
// unattached or closed.
MemoryApplication& MemoryDocumentCore::application() const
{
    if (!application_)
        throw OfficeError(QStringLiteral("the document %1 is not open").arg(name_));
    return *application_;
}

void MemoryDocumentCore::save()
{
    // A document with no folder asks the application for a full name, as a Save As would. An empty
    // answer means cancel: nothing is stored and the saved flag stays as it was.
    if (path_.isEmpty()) {
        const QString answer = application().saveAsAnswer();
        // saveAs sets the folder and then calls save() again, which now takes the store path
        // below.
        if (!answer.isEmpty())
            saveAs(answer, format_);
        return;
    }
    // Stores a clone rather than this object, so later edits don't change what the file holds.
    application().files().store(fullName(), cloneContent());
    state_->saved = true;
}

void MemoryDocumentCore::saveAs(const QString& fullName, const QString& format)
{
    // An explicit format wins. Without one, the format comes from the file extension. If neither
    // gives a value, the current format stays.
    if (const QString filter = format.isEmpty() ? filterForExtension(fullName) : format; !filter.isEmpty())
        format_ = filter;
    setFullName(fullName);
    save();
}

void MemoryDocumentCore::saveCopyAs(const QString& fullName, const QString& format) const
{
    // Stores a copy under another name without changing this document's name, format or saved
    // flag. The format override applies only when the copy is a MemoryDocumentCore.
    auto copy = cloneContent();
    auto* core = dynamic_cast<MemoryDocumentCore*>(copy.get());
    if (core && !format.isEmpty())
        core->format_ = format;
    application().files().store(fullName, std::move(copy));
}

QString MemoryDocumentCore::customProperty(const QString& name) const
{
    const auto found = customProperties_.find(name);
    // A property that was never set reads as an empty string.
    return found == customProperties_.end() ? QString() : found->second;
}

void MemoryDocumentCore::setCustomProperty(const QString& name, const QString& value)
{
    customProperties_[name] = value;
    state_->saved = false;
}

void MemoryDocumentCore::close()
{
    // The application is told first, because application() throws once application_ is null. A
    // second close() therefore throws.
    application().close(*this);
    application_ = nullptr;
    closed_ = true;
}

// Only the format and custom properties carry over. The name, folder and saved flag of the copy
// keep their own values.
void MemoryDocumentCore::copyFileTo(MemoryDocumentCore& copy) const
{
    copy.format_ = format_;
    copy.customProperties_ = customProperties_;
}

} // namespace office::memory
