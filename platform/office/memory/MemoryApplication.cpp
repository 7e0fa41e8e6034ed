/*
 * Keeps an in-memory host's open documents and the active one. add ties a document's core to this
 * application and makes it active. Open builds a new document from a saved file's content. close
 * and Quit drop documents; after close, the most recently added document still open becomes
 * active.
 */
#include "MemoryApplication.h"

#include "MemoryDocumentCore.h"
#include "office/OfficeError.h"

namespace office::memory {

namespace {

// Commands of the host's own Tools menu (built-in identifiers, not 1).
constexpr int SpellingId = 2;
constexpr int OptionsId = 522;

// Every document handled here must be a MemoryDocumentCore; any other kind throws OfficeError.
MemoryDocumentCore& core(const std::shared_ptr<Document>& document)
{
    auto* core = dynamic_cast<MemoryDocumentCore*>(document.get());
    if (!core)
        throw OfficeError(QStringLiteral("not an in-memory document"));
    return *core;
}

} // namespace

MemoryApplication::MemoryApplication(QString name, ToolsMenu tools) : name_(std::move(name))
{
    bars_.Add(QStringLiteral("Standard"));
    if (tools == ToolsMenu::Present) {
        bars_.Add(QStringLiteral("Tools"));
        auto menu = bars_.bar(QStringLiteral("Tools"));
        menu->addBuiltIn(SpellingId, QStringLiteral("Spelling..."));
        menu->addBuiltIn(OptionsId, QStringLiteral("Options..."));
    }
}

std::shared_ptr<Document> MemoryApplication::ActiveDocument()
{
    return active_;
}

void MemoryApplication::add(const std::shared_ptr<Document>& document)
{
    auto& memory = core(document);
    memory.setApplication(this);
    memory.attachStories();
    documents_.push_back(document);
    active_ = document;
}

void MemoryApplication::activate(const Document& document)
{
    // A document that is not among the open ones leaves the active one unchanged.
    for (const auto& open : documents_)
        if (open.get() == &document)
            active_ = open;
}

std::shared_ptr<Document> MemoryApplication::Open(const QString& fullName)
{
    auto saved = files_.content(fullName);
    if (!saved)
        throw OfficeError(QStringLiteral("cannot open %1").arg(fullName));
    // The saved document is not opened itself: cloneContent makes the document that is opened,
    // which then takes the file name and is added as active.
    auto document = core(saved).cloneContent();
    core(document).setFullName(fullName);
    add(document);
    return document;
}

void MemoryApplication::close(const MemoryDocumentCore& document)
{
    // Matching is by the core's address, so every entry of that document is removed. If it was
    // active, the last one left becomes active, or none.
    std::erase_if(documents_, [&](const auto& open) { return dynamic_cast<const MemoryDocumentCore*>(open.get()) == &document; });
    if (dynamic_cast<const MemoryDocumentCore*>(active_.get()) == &document)
        active_ = documents_.empty() ? nullptr : documents_.back();
}

void MemoryApplication::Quit()
{
    // Nothing is saved here; quit_ only records the call for quit() to report.
    documents_.clear();
    active_.reset();
    quit_ = true;
}

} // namespace office::memory
