#pragma once

#include <filesystem>

// The program folder the benchmarks start the main window on: the folder in
// GLYPHKEEP_BENCH_FOLDER (for example one holding the default databases), or
// else a temporary folder with the small fixture databases.
std::filesystem::path benchmarkProgramFolder();
