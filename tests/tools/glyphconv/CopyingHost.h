#pragma once

#include "UnfinishedCopies.h"
#include "office/memory/MemoryApplication.h"

#include <QString>

#include <map>

// An in-memory office as a batch meets it: the copy under work is opened
// under its temporary name, where this host finds the content that a test
// stored under the copy's final name; what the batch saved there is found
// again by the final name.
class CopyingHost : public office::memory::MemoryApplication
{
public:
    using MemoryApplication::MemoryApplication;

    std::shared_ptr<office::Document> Open(const QString &fullName) override
    {
        const QString finalName =
            QString::fromStdU16String(UnfinishedCopies::finalNameOf(fullName.toStdU16String()).u16string());
        if (!finalName.isEmpty()) {
            temporaries[finalName] = fullName;
            if (auto content = files().content(finalName))
                files().store(fullName, content);
        }
        return MemoryApplication::Open(fullName);
    }

    // What was saved of the copy with that final name; null when nothing was.
    std::shared_ptr<office::Document> saved(const QString &finalName)
    {
        const auto found = temporaries.find(finalName);
        return found == temporaries.end() ? nullptr : files().content(found->second);
    }

    std::map<QString, QString> temporaries;
};
