#include "ConversionEngine.h"

#include "FileKind.h"
#include "RuntimeErrors.h"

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

ConversionEngine::ConversionEngine(CodeMapping &mapping, const bool &stopRequested, StatusLine status)
    : m_stopRequested(stopRequested)
    , m_status(std::move(status))
    , m_text(mapping)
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
    case FileKind::PowerPoint:
        // No office host is available to this program yet.
        throw runtimeError::cannotCreateObject();
    case FileKind::None:
        break;
    }
    return false;
}

void ConversionEngine::finishBatch()
{
}

bool ConversionEngine::ConvertTextFile(const QString &source, const QString &destination)
{
    m_status.setText(u"檔案"_s + destination + u"轉碼中"_s);
    return m_text.convert(fsPath(source), fsPath(destination), m_stopRequested);
}
