#pragma once

#include "BatchProgress.h"
#include "OfficeHosts.h"

#include <QString>

namespace office {
class Story;
}

// Repairs Word documents in place: every private-use character (U+E000 to
// U+F848) of every part of the document is written again, in the office of
// the batch (started on first need, quit by finishBatch). A document is
// saved only when a character was written; before that save the file as it
// was is kept beside it as FILE~ (the office writes the whole document anew).
// A stop, tested after every part, closes the document unsaved.
class WordRepair
{
public:
    WordRepair(OfficeHosts::Starter startOffice, const bool &stopRequested, BatchProgress progress);

    // Failures (an office that cannot start, a document it cannot open or
    // save, a FILE~ that cannot be written) raise the engine error.
    void RepairWordFile(const QString &path);
    // After a failed document: lets go of an office that no longer answers,
    // so the next document starts it again.
    void recoverAfterFailure();
    void finishBatch();

    // Characters written again in the document of the last call.
    int RepairCount = 0;

private:
    void RepairWordRange(office::Story &story);
    void showPercent(int done);
    static void keepFormerFile(const QString &path);

    OfficeHosts m_hosts;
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
