#pragma once

#include "BatchProgress.h"
#include "OfficeHosts.h"
#include "UnfinishedCopies.h"

#include <QString>

#include <filesystem>
#include <memory>

namespace office {
class Story;
}

// Repairs Word documents in place: every private-use character (U+E000 to
// U+F848) of every part of the document is written again, in the office of
// the batch (started on first need, quit by finishBatch). A document is
// saved only when a character was written: the office saves it in a folder
// of the batch's own beside the file, and only once that copy is saved and
// closed is the file as it was kept as FILE~ and the copy renamed to the
// file's name, so a stop, a kill or a failure at any moment leaves the file
// whole, or the repaired file with the former one as FILE~. A stop, tested
// after every part, closes the document unsaved.
class WordRepair
{
public:
    WordRepair(OfficeHosts::Starter startOffice, const bool &stopRequested, BatchProgress progress);

    // Failures (an office that cannot start, a document it cannot open or
    // save, a FILE~ that cannot be written, a copy that cannot be renamed)
    // raise the engine error, naming the document by its own name. A
    // document whose office stops answering while it works on it is tried
    // once more in a new office.
    void RepairWordFile(const QString &path);
    // After a failed document: lets go of an office that no longer answers,
    // so the next document starts it again; true when one was let go.
    bool recoverAfterFailure();
    // Quits the office and removes the batch's lock and temporaries.
    void finishBatch();

    // Characters written again in the document of the last call.
    int RepairCount = 0;

private:
    void RepairWordRange(office::Story &story);
    // True when the repaired document was saved into `temporary`.
    bool repairInto(const QString &path, const QString &temporary);
    bool repairOnce(const QString &path, const QString &temporary);
    void showPercent(int done);
    static void putInPlace(const std::filesystem::path &temporary, const std::filesystem::path &file);
    UnfinishedCopies &copiesIn(const std::filesystem::path &folder);

    OfficeHosts m_hosts;
    std::unique_ptr<UnfinishedCopies> m_copies;
    const bool &m_stopRequested;
    BatchProgress m_progress;
    QString SavedStatus;
    int ProcessedLength = 0;
    int TotalLength = 0;
    int Percent = 0;
};

// Whether the repair tool takes the file: a Word document by the extension
// "doc" of its name, in any case. Any other file is passed over and never
// saved.
bool isWordDocumentName(const QString &fileName);
