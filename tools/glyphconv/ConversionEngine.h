#pragma once

#include "OfficeFileConverter.h"
#include "OfficeHosts.h"
#include "TextFileConverter.h"
#include "UnfinishedCopies.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class CodeMapping;

// Converts the files of one batch, one at a time: copies each file of a
// kind it knows into the output folder and replaces, in the copy, the codes
// of the older assignment by their formulas.
class ConversionEngine
{
public:
    // The status line that the engine writes while it converts, and the
    // pump that lets pending events run.
    using Progress = OfficeFileConverter::Progress;

    // stopRequested is the batch's stop flag, read at the engine's test
    // points; startOffice starts the offices that convert Word documents and
    // presentations, started again after a document when a batch office
    // takes more than memoryBound bytes.
    ConversionEngine(CodeMapping &mapping, const bool &stopRequested, Progress progress,
                     OfficeHosts::Starter startOffice, std::uint64_t memoryBound = OfficeHosts::memoryBound);

    // Converts source into destination by the kind of the source's name
    // (fileKindOf); a file of no known kind is passed over, and a destination
    // that is the source file itself is never opened. The copy is written
    // in a folder of the batch's own in the destination's folder and takes its name
    // only once converted and saved. True when a converted copy was made and
    // kept; false also when a stop ended the file (its copy is deleted).
    // Failures (a file that cannot be read or written, an office program that
    // cannot be started, a document the office cannot open) raise the engine
    // error, and leave no copy behind. A document whose office stops
    // answering while it works on it is tried once more in a new office.
    bool ConvertFile(const QString &source, const QString &destination);

    // After a failed file: lets go of an office that no longer answers, so
    // the next file starts it again; true when one was let go.
    bool recoverAfterFailure();

    // Quits the office programs that the batch started.
    void finishBatch();

private:
    bool convertInto(const QString &source, const QString &temporary, const QString &destination);
    UnfinishedCopies &copiesIn(const std::filesystem::path &folder);

    const bool &m_stopRequested;
    Progress m_progress;
    TextFileConverter m_text;
    OfficeHosts m_hosts;
    OfficeFileConverter m_office;
    std::unique_ptr<UnfinishedCopies> m_copies;
};
