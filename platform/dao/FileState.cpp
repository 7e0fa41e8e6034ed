#include "FileState.h"

#include "JetError.h"

#include <QCryptographicHash>

namespace dao {

FileState fileStateOf(const std::filesystem::path &file)
{
    std::error_code pathError, sizeError, timeError;
    const std::filesystem::path fullPath = std::filesystem::canonical(file, pathError);
    const auto size = std::filesystem::file_size(file, sizeError);
    const auto modified = std::filesystem::last_write_time(file, timeError);
    if (pathError || sizeError || timeError)
        throw jetError(JetError::FileNotFound, file);
    const QByteArray pathHash =
        QCryptographicHash::hash(QString::fromStdU16String(fullPath.u16string()).toUtf8(), QCryptographicHash::Sha1)
            .toHex();
    const QString prefix = QString::fromLatin1(pathHash) + u'-';
    return {prefix, prefix + QStringLiteral("%1-%2").arg(size).arg(modified.time_since_epoch().count())};
}

} // namespace dao
