/*
 * Repairs one Word document at a time and puts the result in place. RepairWordFile picks a
 * temporary name in the copies folder beside the file, and repairInto runs repairOnce through the
 * office hosts, which may run it a second time in a new office. repairOnce opens the document and
 * walks its parts; RepairWordRange rewrites each part and feeds the running totals to showPercent.
 * putInPlace runs only when a copy was saved. RepairCount, ProcessedLength, TotalLength, Percent
 * and SavedStatus are shared by these steps and reset at the start of each attempt.
 */
#include "WordRepair.h"

#include "BatchOffice.h"
#include "EngineError.h"
#include "FileReplacement.h"
#include "HostCall.h"
#include "PrivateUseCodes.h"
#include "RuntimeErrors.h"
#include "WordStoryWalk.h"
#include "office/Application.h"
#include "office/HostTable.h"
#include "office/TextDocument.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <filesystem>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Caps the shown percentage, so that 500 done of 500 computes 100 but reads 99%.
constexpr int maxPercent = 99;

// The length of the main text and of the footnotes: what the percentage
// measures.
int totalLength(office::TextDocument &document)
{
    const auto footnotes = document.Footnotes();
    // The sum starts from the main text's length and adds each footnote's length: a main text of
    // 1000 with footnotes of 30 and 20 gives 1050.
    return std::accumulate(footnotes.cbegin(), footnotes.cend(), document.Content()->Length(),
                           [](int sum, const auto &note) { return sum + note->Length(); });
}

} // namespace

bool isWordDocumentName(const QString &fileName)
{
    // The suffix is what follows the last dot, so "a.DOC" and "b.x.doc" are taken, while "a.docx"
    // and a bare "doc" (empty suffix) are not.
    return QFileInfo(fileName).suffix().compare(u"doc"_s, Qt::CaseInsensitive) == 0;
}

WordRepair::WordRepair(OfficeHosts::Starter startOffice, const bool &stopRequested, BatchProgress progress)
    : m_hosts(std::move(startOffice), batchOfficeMemory)
    , m_stopRequested(stopRequested)
    , m_progress(std::move(progress))
{
}

void WordRepair::RepairWordFile(const QString &path)
{
    const std::filesystem::path file = path.toStdU16String();
    const std::filesystem::path temporary = copiesIn(file.parent_path()).temporaryFor(file);
    // Runs on every exit, including when repairInto or putInPlace throws, so a temporary is not
    // left behind by a failed document.
    const auto unfinished = qScopeGuard([&] { UnfinishedCopies::discard(temporary); });
    const QString temporaryName = QString::fromStdU16String(temporary.u16string());
    bool saved = false;
    try {
        saved = repairInto(path, temporaryName);
    } catch (const dao::EngineError &error) {
        // The user knows the document by its own name.
        throw dao::EngineError(error.Number(), error.Description().replace(temporaryName, path));
    }
    if (saved)
        putInPlace(temporary, file);
}

bool WordRepair::repairInto(const QString &path, const QString &temporary)
{
    // Runs whether the attempt saved, saved nothing or threw.
    const auto done = qScopeGuard([this] { m_hosts.documentDone(); });
    return m_hosts.againInNewOffice([&] { return repairOnce(path, temporary); });
}

bool WordRepair::repairOnce(const QString &path, const QString &temporary)
{
    return hostCall([&] {
        office::Application &word = m_hosts.host(office::WordHostName, false);
        // Taken on entry, so each percentage is appended to the status shown before the document
        // started, not to an earlier percentage.
        SavedStatus = m_progress.status();
        // Reset on every attempt, so a second try in a new office does not add to the counts of
        // the failed one.
        RepairCount = ProcessedLength = TotalLength = 0;
        const auto document = std::dynamic_pointer_cast<office::TextDocument>(word.Open(path));
        // A null result means Open gave back something that is not a text document.
        if (!document)
            throw runtimeError::automationError(u"not a Word document: "_s + path);
        // A failure closes the document unsaved; the failure is what is
        // reported, not a failing close after it.
        bool closed = false;
        const auto closeAfterFailure = qScopeGuard([&] {
            // Set just before the explicit Close, so a failing Close is not retried here and its
            // error propagates.
            if (closed)
                return;
            try {
                document->Close();
            } catch (...) {
            }
        });
        TotalLength = totalLength(*document);
        Percent = 0;
        const bool whole = walkWordStories(
            *document, [this](office::Story &story) { RepairWordRange(story); }, [this] { return m_stopRequested; });
        // A stop makes the walk incomplete, and a document with nothing written is closed unsaved.
        const bool save = whole && RepairCount > 0;
        if (save) {
            document->WriteComments();
            // Only the temporary is written, in the document's own format; the file itself stays
            // untouched until putInPlace.
            document->SaveCopyAs(temporary, document->SaveFormat());
        }
        closed = true;
        document->Close();
        return save;
    });
}

bool WordRepair::recoverAfterFailure()
{
    return m_hosts.dropUnanswering();
}

void WordRepair::finishBatch()
{
    m_hosts.quitAll();
    m_copies.reset();
}

UnfinishedCopies &WordRepair::copiesIn(const std::filesystem::path &folder)
{
    // One copies folder is held at a time: a file in a different folder destroys the old object
    // before making a new one for that folder.
    if (!m_copies || m_copies->folder() != folder) {
        m_copies.reset();
        m_copies = std::make_unique<UnfinishedCopies>(folder);
    }
    return *m_copies;
}

// In the main text the percentage follows each character written; any other
// part counts once it is finished.
void WordRepair::RepairWordRange(office::Story &story)
{
    const bool mainText = story.Type() == office::StoryType::MainText;
    const int StoryLength = story.Length();
    rewritePrivateUseCodes(
        story, [](QChar code) { return std::optional(QString(code)); },
        [&](int end, bool written) {
            // Counts the calls that report a character as written.
            RepairCount += written ? 1 : 0;
            if (mainText) {
                m_progress.pump();
                showPercent(end);
            }
            // Returning false ends the rewrite of this part early.
            return !m_stopRequested;
        });
    if (mainText) {
        // The main text sets the total rather than adding to it; if footnotes of 30 come after a
        // main text of 1000, ProcessedLength becomes 1030, which is 98% of 1050.
        ProcessedLength = StoryLength;
        return;
    }
    ProcessedLength += StoryLength;
    m_progress.pump();
    showPercent(ProcessedLength);
}

void WordRepair::showPercent(int done)
{
    // An empty document has no percentage, and this also avoids dividing by zero.
    if (TotalLength <= 0)
        return;
    Percent = std::min(maxPercent, int(double(done) / TotalLength * 100));
    if (Percent > 0)
        m_progress.setStatus(SavedStatus + u"已完成 "_s + QString::number(Percent) + u'%');
}

// The file as it was becomes FILE~ (a second name of the same file where the
// file system allows it), and the repaired copy takes the file's permissions
// and then its name.
void WordRepair::putInPlace(const std::filesystem::path &temporary, const std::filesystem::path &file)
{
    // Read before the old file is renamed away, because the copy takes these permissions.
    std::filesystem::perms permissions{};
    try {
        permissions = std::filesystem::status(file).permissions();
        lockedfile::FileReplacement previous(lockedfile::previousVersionName(file));
        lockedfile::keepReplacedVersion(file, previous);
    } catch (const std::filesystem::filesystem_error &) {
        // Errors from reading the permissions or keeping FILE~ become one access error; errors
        // from finish below propagate as they are.
        throw runtimeError::pathFileAccess();
    }
    UnfinishedCopies::finish(temporary, file, permissions);
}
