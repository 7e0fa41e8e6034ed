#pragma once

#include <QString>
#include <stdexcept>

namespace office {

// A host call that failed: a missing bar or control, a document that cannot be
// opened or saved, a lost connection to the office. The message is for logs;
// callers act on the fact that the call failed.
class OfficeError : public std::runtime_error {
public:
    explicit OfficeError(const QString& message);
    QString message() const;
};

// Text the host cannot tie to the document's own bytes (markup it could not
// read back to them): it reads, but cannot be replaced.
class UnmappedText : public OfficeError {
public:
    using OfficeError::OfficeError;
};

} // namespace office
