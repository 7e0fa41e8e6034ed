#pragma once

#include "MemoryClipboard.h"
#include "MemoryCommandBars.h"
#include "MemoryFiles.h"
#include "office/Application.h"

#include <QString>
#include <memory>
#include <vector>

namespace office::memory {

class MemoryDocumentCore;

// An office host held in memory: its bars (the "Tools" menu with a few
// commands of its own unless made without), clipboard, open documents and
// saved files. Tests stand in for the user through the members below the
// interface's.
class MemoryApplication : public Application {
public:
    enum class ToolsMenu { Present, Absent };

    explicit MemoryApplication(QString name, ToolsMenu tools = ToolsMenu::Present);

    QString Name() const override { return name_; }
    office::CommandBars& CommandBars() override { return bars_; }
    office::Clipboard& Clipboard() override { return clipboard_; }
    std::vector<std::shared_ptr<Document>> Documents() override { return documents_; }
    std::shared_ptr<Document> ActiveDocument() override;
    std::shared_ptr<Document> Open(const QString& fullName) override;
    void Kill(const QString& fullName) override { files_.remove(fullName); }
    bool ScreenUpdating() const override { return screenUpdating_; }
    void SetScreenUpdating(bool on) override { screenUpdating_ = on; }
    QString StatusBar() const override { return statusBar_; }
    void SetStatusBar(const QString& text) override { statusBar_ = text; }
    void SetWaitCursor(bool wait) override { waitCursor_ = wait; }
    void MessageBox(const QString& text, const QString& title) override { messages_.push_back({text, title}); }
    bool OwnDialogShown() override { return ownDialogShown_; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void Quit() override;

    // Opens a document made by a builder in a window of its own, active.
    template <class T> std::shared_ptr<T> show(std::shared_ptr<T> document)
    {
        add(document);
        return document;
    }
    void add(const std::shared_ptr<Document>& document);
    void activate(const Document& document);
    void close(const MemoryDocumentCore& document);

    MemoryCommandBars& bars() { return bars_; }
    MemoryFiles& files() { return files_; }
    bool waitCursor() const { return waitCursor_; }
    // The host shows a window of its own, or no longer does.
    void showOwnDialog(bool shown) { ownDialogShown_ = shown; }
    struct Message {
        QString text;
        QString title;
    };
    const std::vector<Message>& messages() const { return messages_; }
    bool quit() const { return quit_; }
    // The file name the user gives when a document without a file is saved;
    // "" stands for a cancelled dialog.
    void setSaveAsAnswer(const QString& fullName) { saveAsAnswer_ = fullName; }
    QString saveAsAnswer() const { return saveAsAnswer_; }

private:
    QString name_;
    MemoryCommandBars bars_;
    MemoryClipboard clipboard_;
    MemoryFiles files_;
    std::vector<std::shared_ptr<Document>> documents_;
    std::shared_ptr<Document> active_;
    bool screenUpdating_ = true;
    QString statusBar_;
    bool waitCursor_ = false;
    bool ownDialogShown_ = false;
    bool visible_ = true;
    bool quit_ = false;
    QString saveAsAnswer_;
    std::vector<Message> messages_;
};

} // namespace office::memory
