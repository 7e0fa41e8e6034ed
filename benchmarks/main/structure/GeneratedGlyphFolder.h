#pragma once

#include <filesystem>

// The program folder the component search benchmarks run on: the folder in
// GLYPHKEEP_BENCH_FOLDER (for example one holding the default databases), or
// else a temporary folder with generated databases of realistic size.
//
// The generated main 檢字表 holds 30 components (口 木 氵 日 ...; 組字字數
// 500) and about 13,000 glyphs of two of them each, spread so that about one
// glyph in fifteen holds a given component; 組字字數 runs 0 to 4 (i mod 7 mod 5), so each of
// 口, 木 and 氵 finds about 700 glyphs in a component search.
std::filesystem::path benchmarkProgramFolder();

// A temporary folder whose generated main 檢字表 holds glyphCount glyphs
// made as above (about one in fifteen holds a given component), built once
// per count.
std::filesystem::path generatedGlyphFolder(int glyphCount);
