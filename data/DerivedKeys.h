#pragma once

struct MainTables;

// Fills 部件序二, 字根序, 字根序二, 字根組 and 字根組二 of every glyph with the
// formula analysis' own procedures (RootSequence, VariantWrittenRoots,
// ComponentSet, VariantComponentSet), so that the stored keys equal the keys
// the analysis builds from typed formulas:
// 1. a first version of glyphkeep.mdb is written to a temporary folder, each
//    composed glyph's 字根序 holding its components (repeat units written
//    out), each root's its own glyph;
// 2. that file is opened as the program opens it, and the keys of each row
//    are built from its 部件序 over it: root sequences expand the
//    components' 字根序 down to the roots.
// A root's 字根序 stays its own glyph; a symbol row has no keys. A key that the procedures refuse (a
// component set of more than 31 roots, an expansion that does not end) stays
// empty; the number of rows whose root sequence was refused is returned.
int computeDerivedKeys(MainTables &tables);
