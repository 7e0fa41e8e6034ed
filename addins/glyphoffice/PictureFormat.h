#pragma once

#include "office/CharFormat.h"

#include <QString>

#include <optional>

// The character format of a glyph picture's place, kept in the picture's
// name as well: a document reopened from its Word file gives its inline
// pictures the paragraph's format (the office's import drops theirs, and its
// export writes no title), while the name comes back as it was written:
//   glyphkeep-format:font=NAME;size=POINTS;color=BBGGRR[;bold][;italic][;underline][;strikeout];TAG
// with NAME percent-encoded and TAG what makes the name unique in the
// document (the picture file's name); any field that is not the format's is
// passed over on reading.
namespace pictureFormat {

QString nameOf(const office::CharFormat &format, const QString &tag);
// The format a picture's name keeps; nullopt for any other name.
std::optional<office::CharFormat> formatOf(const QString &name);

} // namespace pictureFormat
