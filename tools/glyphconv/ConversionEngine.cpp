/*
 * Converts one file of a batch. ConvertFile checks the file's kind and that the destination is not
 * the source. It then writes into a temporary name that UnfinishedCopies gives in the
 * destination's folder. The work goes to the text converter, or through OfficeHosts to the office
 * converter for Word and PowerPoint. A scope guard discards the temporary when the conversion
 * fails, throws or is stopped. m_office is built from m_hosts and m_progress, so those members
 * must stay declared before it.
 */
#include "ConversionEngine.h"

#include "BatchOffice.h"
#include "EngineError.h"
#include "FileKind.h"

#include <QScopeGuard>

#include <system_error>

using namespace Qt::StringLiterals;

namespace {

std::filesystem::path fsPath(const QString &path)
{
    return path.toStdU16String();
}

bool sameFile(const QString &a, const QString &b)
{
    std::error_code error;
    // The error_code overload returns false instead of throwing when a path does not exist, which
    // is the usual case for a new destination.
    return std::filesystem::equivalent(fsPath(a), fsPath(b), error);
}

} // namespace

ConversionEngine::ConversionEngine(CodeMapping &mapping, const bool &stopRequested, Progress progress,
                                   OfficeHosts::Starter startOffice, std::uint64_t memoryBound)
    : m_stopRequested(stopRequested)
    , m_progress(std::move(progress))
    , m_text(mapping)
    , m_hosts(std::move(startOffice), batchOfficeMemory, memoryBound)
    , m_office(m_hosts, mapping, stopRequested, m_progress)
{
}

bool ConversionEngine::ConvertFile(const QString &source, const QString &destination)
{
    // Only the name after the last '/' is tested, so a dot in a folder name is never taken for an
    // extension.
    if (fileKindOf(source.mid(source.lastIndexOf(u'/') + 1)) == FileKind::None || sameFile(source, destination))
        return false;
    const std::filesystem::path finalName = fsPath(destination);
    const std::filesystem::path temporary = copiesIn(finalName.parent_path()).temporaryFor(finalName);
    // Runs on every exit from this function, whether by a throw, a stop or a false result.
    const auto unfinished = qScopeGuard([&] { UnfinishedCopies::discard(temporary); });
    const QString temporaryName = QString::fromStdU16String(temporary.u16string());
    try {
        if (!convertInto(source, temporaryName, destination))
            return false;
    } catch (const dao::EngineError &error) {
        // The user knows the copy by its final name.
        throw dao::EngineError(error.Number(), error.Description().replace(temporaryName, destination));
    }
    // Reached only after a conversion that ran to its end; the copy takes its final name here.
    UnfinishedCopies::finish(temporary, finalName);
    return true;
}

bool ConversionEngine::convertInto(const QString &source, const QString &temporary, const QString &destination)
{
    const FileKind kind = fileKindOf(source.mid(source.lastIndexOf(u'/') + 1));
    switch (kind) {
    case FileKind::PlainText:
        m_progress.setStatus(u"檔案"_s + destination + u"轉碼中"_s);
        return m_text.ConvertTextFile(fsPath(source), fsPath(temporary), m_stopRequested);
    case FileKind::Word:
    case FileKind::PowerPoint: {
        // Tells the hosts that the document is over on every exit, a throw included.
        const auto done = qScopeGuard([this] { m_hosts.documentDone(); });
        return m_hosts.againInNewOffice([&] {
            // A try again starts anew: what the first try left of the copy
            // lies in the batch's own folder, which no one else can write.
            std::filesystem::remove(fsPath(temporary));
            return kind == FileKind::Word ? m_office.ConvertWordFile(source, temporary)
                                          : m_office.ConvertPowerPointFile(source, temporary);
        });
    }
    case FileKind::None:
        break;
    }
    return false;
}

UnfinishedCopies &ConversionEngine::copiesIn(const std::filesystem::path &folder)
{
    // A new UnfinishedCopies is made only when the destination folder differs from the last one.
    // The old one is destroyed before the new one is built.
    if (!m_copies || m_copies->folder() != folder) {
        m_copies.reset();
        m_copies = std::make_unique<UnfinishedCopies>(folder);
    }
    return *m_copies;
}

bool ConversionEngine::recoverAfterFailure()
{
    return m_hosts.dropUnanswering();
}

void ConversionEngine::finishBatch()
{
    m_hosts.quitAll();
}
