#pragma once

#include <QStringList>

#include <filesystem>

struct ConversionEnvironment;

// The add-in's FrontPage commands on a page file, as `glyphoffice page
// to-image|to-formula FILE` runs them (see glyphoffice.cpp): the page read
// and known to be writable first, converted, and written back when changed;
// what goes wrong is told on stderr. Returns the program's exit status.
namespace pageCommand {

// Whether `arguments` (the program's, without its name) are a page command.
bool isPageCommand(const QStringList &arguments);

// Runs the page command `arguments` on `file` (the page's name as the system
// gives it) in `environment`.
int run(const QStringList &arguments, const std::filesystem::path &file, const ConversionEnvironment &environment);

} // namespace pageCommand
