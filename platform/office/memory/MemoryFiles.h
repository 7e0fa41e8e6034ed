#pragma once

#include <QString>
#include <map>
#include <memory>

namespace office {
class Document;
}

namespace office::memory {

// The files an in-memory host has saved: the content of each, by full name.
// Saving also leaves a small file at that path when its folder exists, so
// that callers that look at files on disk see it.
class MemoryFiles {
public:
    void store(const QString& fullName, std::shared_ptr<Document> content);
    // The saved content, or null.
    std::shared_ptr<Document> content(const QString& fullName) const;
    bool exists(const QString& fullName) const { return content(fullName) != nullptr; }
    // Takes the file away, with what saving left on disk.
    void remove(const QString& fullName);
    // How often content was stored under the name.
    int stores(const QString& fullName) const;

private:
    std::map<QString, std::shared_ptr<Document>> files_;
    std::map<QString, int> stores_;
};

} // namespace office::memory
