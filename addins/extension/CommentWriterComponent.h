#pragma once

namespace addinextension {

// The factory that the extension library hands the office for its comment
// writer (office::libreoffice::CommentWriterName): a job that writes a
// document's comment edits inside the office, in one call from a program
// of ours; null for any other name.
void* commentWriterFactory(const char* implementationName, void* serviceManager);

} // namespace addinextension
