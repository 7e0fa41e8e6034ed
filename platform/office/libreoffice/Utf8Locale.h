#pragma once

#include <string>
#include <vector>

namespace office::libreoffice {

// The environment `environment` ("NAME=value" entries) with a UTF-8
// character type: unchanged when its LC_ALL, LC_CTYPE or LANG (the first set)
// already names UTF-8; else LC_ALL is dropped and LC_CTYPE is "C.UTF-8". An
// office converts the file names of the URLs it is given in the character
// type of its locale; in the POSIX locale ("ANSI_X3.4-1968") it cannot save a
// name such as "報告☆.docx".
std::vector<std::string> withUtf8Locale(std::vector<std::string> environment);

// This process's environment, as withUtf8Locale() gives it.
std::vector<std::string> utf8Environment();

} // namespace office::libreoffice
