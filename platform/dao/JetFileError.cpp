/*
 * Builds the two engine errors for Jet files that cannot be converted, each quoting the file's
 * path in its description.
 */
#include "JetFileError.h"

namespace dao {
namespace {

QString fileName(const std::filesystem::path &file)
{
    return QString::fromStdU16String(file.u16string());
}

} // namespace

EngineError passwordProtectedJetFile(const std::filesystem::path &file)
{
    return EngineError(int(JetFileError::PasswordProtected),
                       QStringLiteral("Not a valid password: '%1' is protected by a database password.")
                           .arg(fileName(file)));
}

EngineError unreadableJetFile(const std::filesystem::path &file, const QString &reason)
{
    // The reason goes before the closing full stop: "Cannot read the Jet database '/x/a.mdb': the
    // file is encrypted."
    return EngineError(int(JetFileError::Unreadable),
                       QStringLiteral("Cannot read the Jet database '%1': %2.").arg(fileName(file), reason));
}

} // namespace dao
