#include "ConversionEngine.h"

#include "FileKind.h"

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
    return std::filesystem::equivalent(fsPath(a), fsPath(b), error);
}

} // namespace

ConversionEngine::ConversionEngine(CodeMapping &mapping, const bool &stopRequested, Progress progress,
                                   OfficeHosts::Starter startOffice)
    : m_stopRequested(stopRequested)
    , m_progress(std::move(progress))
    , m_text(mapping)
    , m_hosts(std::move(startOffice))
    , m_office(m_hosts, mapping, stopRequested, m_progress)
{
}

bool ConversionEngine::ConvertFile(const QString &source, const QString &destination)
{
    const FileKind kind = fileKindOf(source.mid(source.lastIndexOf(u'/') + 1));
    if (kind == FileKind::None || sameFile(source, destination))
        return false;
    switch (kind) {
    case FileKind::PlainText:
        return ConvertTextFile(source, destination);
    case FileKind::Word:
        return m_office.ConvertWordFile(source, destination);
    case FileKind::PowerPoint:
        return m_office.ConvertPowerPointFile(source, destination);
    case FileKind::None:
        break;
    }
    return false;
}

void ConversionEngine::finishBatch()
{
    m_hosts.quitAll();
}

bool ConversionEngine::ConvertTextFile(const QString &source, const QString &destination)
{
    m_progress.setStatus(u"檔案"_s + destination + u"轉碼中"_s);
    return m_text.convert(fsPath(source), fsPath(destination), m_stopRequested);
}
