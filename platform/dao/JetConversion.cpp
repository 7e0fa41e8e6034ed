#include "JetConversion.h"

#include "DatabaseImageBuilder.h"
#include "JetFileError.h"
#include "JetReader.h"

namespace dao {

QByteArray convertJetFile(const std::filesystem::path &file, JetHeader::Version version,
                          const std::function<void()> &progress)
{
    try {
        DatabaseImageBuilder builder(progress);
        JetReader(file, version).read(builder, progress);
        return builder.image();
    } catch (const EngineError &error) {
        if (error.Number() == int(JetFileError::Unreadable))
            throw;
        // SQLite refusing what the reader found: two fields of one name, a
        // unique index over equal keys.
        throw unreadableJetFile(file, error.Description());
    }
}

} // namespace dao
