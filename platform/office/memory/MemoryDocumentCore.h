#pragma once

#include "MemoryDocumentState.h"
#include "MemoryWindow.h"

#include "office/DocumentMembers.h"

#include <QString>
#include <map>
#include <memory>

namespace office {
class Document;
}

namespace office::memory {

class MemoryApplication;

// The file-level part every in-memory document shares: its name, folder,
// format, changes and window, and the application that holds it.
class MemoryDocumentCore {
public:
    MemoryDocumentCore(int viewType, QString defaultFormat);
    virtual ~MemoryDocumentCore() = default;

    // A copy of the content (what a saved file holds), not yet open anywhere.
    virtual std::shared_ptr<Document> cloneContent() const = 0;

    void setApplication(MemoryApplication* application) { application_ = application; }
    void setFullName(const QString& fullName);
    void setFormat(const QString& format) { format_ = format; }
    void setSaved(bool saved) { state_->saved = saved; }
    // Puts the state on every story of the document.
    virtual void attachStories() = 0;

protected:
    QString name() const { return name_; }
    QString path() const { return path_; }
    QString fullName() const;
    bool saved() const { return state_->saved; }
    void save();
    void saveAs(const QString& fullName, const QString& format);
    void saveCopyAs(const QString& fullName, const QString& format) const;
    QString format() const { return format_; }
    QString customProperty(const QString& name) const;
    void setCustomProperty(const QString& name, const QString& value);
    void close();
    bool closed() const { return closed_; }
    MemoryWindow& window() { return window_; }
    const std::shared_ptr<MemoryDocumentState>& state() const { return state_; }
    // Copies format and custom properties into a clone.
    void copyFileTo(MemoryDocumentCore& copy) const;

private:
    MemoryApplication& application() const;

    MemoryApplication* application_ = nullptr;
    bool closed_ = false;
    QString name_;
    QString path_;
    QString format_;
    std::map<QString, QString> customProperties_;
    MemoryWindow window_;
    std::shared_ptr<MemoryDocumentState> state_ = std::make_shared<MemoryDocumentState>();
};

template <class Interface> using MemoryDocument = DocumentMembers<Interface, MemoryDocumentCore>;

} // namespace office::memory
