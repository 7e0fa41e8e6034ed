#!/usr/bin/python3
"""gkpeudc.py PROGRAM_FOLDER: builds the component font of a program folder
from its glyph databases.

Writes into PROGRAM_FOLDER two TrueType faces with the same glyph set, each
under a temporary name until it is complete:
- Gkpeudc.tte, family "GlyphKeep EUDC" (Ming), the font linked to 細明體,
  新細明體 and the other faces;
- Gkpeudck.tte, family "GlyphKeep EUDC Kai" (regular script), linked to 標楷體.
Each holds a glyph for every private-use code point that a text value of the
five databases uses, and for all fourteen composition symbols U+F6A3 to
U+F6B0:
- the composition symbols and the trigram characters U+EDC0 to U+EDC7 are
  drawn (eudc_symbols);
- a component that stands for a character (檢字表.Unicode) takes that
  character's glyph from the face's source fonts, the first that has it;
- a component that no character writes is cut out of a character whose
  formula holds it (eudc_parts);
- anything else gets a dashed slot, counted as a placeholder.
Source fonts (TrueType, in order of preference) default to Debian's
fonts-cns11643-sung / -kai (the CNS 11643 Sung and Kai fonts of Taiwan's
National Development Council, Open Government Data License 1.0) and
fonts-babelstone-han (BabelStone Han, Arphic Public License); their notices
go into the font's copyright and licence names.
"""

import argparse
import logging
import os
import sys
import time
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from eudc_database import describe, is_private_use, used_codes  # noqa: E402
from eudc_parts import cut_out  # noqa: E402
from eudc_sources import SourceFonts  # noqa: E402
from eudc_symbols import COMPOSITION_SYMBOLS, TRIGRAMS, composition_symbol, trigram, unknown_component  # noqa: E402
from eudc_writer import write_font  # noqa: E402

CNS_FOLDER = "/usr/share/fonts/truetype/cns11643"
BABELSTONE = "/usr/share/fonts/truetype/babelstone/BabelStoneHan.ttf"
FACES = {
    # file: (family, default source fonts)
    "Gkpeudc.tte": ("GlyphKeep EUDC", [f"{CNS_FOLDER}/TW-Sung-98_1.ttf", f"{CNS_FOLDER}/TW-Sung-Ext-B-98_1.ttf",
                                       f"{CNS_FOLDER}/TW-Sung-Plus-98_1.ttf", BABELSTONE]),
    "Gkpeudck.tte": ("GlyphKeep EUDC Kai", [f"{CNS_FOLDER}/TW-Kai-98_1.ttf", f"{CNS_FOLDER}/TW-Kai-Ext-B-98_1.ttf",
                                            f"{CNS_FOLDER}/TW-Kai-Plus-98_1.ttf", BABELSTONE]),
}
# BabelStone Han's glyph-name table is shorter than it says; the names are
# not used.
logging.getLogger("fontTools.ttLib.tables._p_o_s_t").setLevel(logging.ERROR)

OWN_NOTICE = "Composition symbols, trigrams and the cut-out components: glyphkeep."


def component_glyph(code, records, fonts):
    """The outline of the character a component writes, or None."""
    character = records[code].character if code in records else code
    if not character or is_private_use(character):
        return None
    found = fonts.find(character)
    return found[0] if found else None


def glyph_of(record, records, fonts, counts, sources):
    """The glyph of one code point; counts how it was made, and from which
    source font (sources: {(how, font path): count})."""
    code = record.code
    if code in COMPOSITION_SYMBOLS:
        counts["drawn"] += 1
        return composition_symbol(code)
    if code in TRIGRAMS:
        counts["drawn"] += 1
        return trigram(code)
    if record.character:
        found = fonts.find(record.character)
        if found is not None:
            outline, font = found
            counts["copied"] += 1
            sources[("copied from", font.path)] = sources.get(("copied from", font.path), 0) + 1
            return outline
    if record.hosts:
        found = cut_out(record, fonts, lambda other: component_glyph(other, records, fonts))
        if found is not None:
            outline, host = found
            counts["cut out"] += 1
            font = fonts.find(host.character)[1]
            sources[("cut out of", font.path)] = sources.get(("cut out of", font.path), 0) + 1
            return outline
    counts["placeholders"] += 1
    return unknown_component()


def build_face(program_folder, file_name, family, source_paths):
    """Writes one face; returns its report line."""
    fonts = SourceFonts(source_paths)
    codes = used_codes(program_folder) | set(COMPOSITION_SYMBOLS)
    records = describe(program_folder, codes)
    counts = {"drawn": 0, "copied": 0, "cut out": 0, "placeholders": 0}
    sources = {}
    glyphs = {code: glyph_of(records[code], records, fonts, counts, sources) for code in sorted(codes)}
    used = {path for _, path in sources}
    notice = " ".join([OWN_NOTICE] + [font.notice() for font in fonts.fonts if font.path in used])
    target = Path(program_folder) / file_name
    temporary = target.with_name(target.name + ".tmp")
    write_font(temporary, glyphs, family, notice)
    os.replace(temporary, target)
    summary = ", ".join(f"{count} {what}" for what, count in counts.items())
    origins = ", ".join(f"{count} {how} {Path(path).name}" for (how, path), count in sorted(sources.items()))
    return f"{file_name} ({family}): {len(glyphs)} glyphs: {summary} ({origins})"


def main():
    parser = argparse.ArgumentParser(description="Builds the component font of a program folder.")
    parser.add_argument("program_folder")
    parser.add_argument("--ming-fonts", help="source fonts of Gkpeudc.tte, in order, separated by commas")
    parser.add_argument("--kai-fonts", help="source fonts of Gkpeudck.tte, in order, separated by commas")
    arguments = parser.parse_args()
    chosen = {"Gkpeudc.tte": arguments.ming_fonts, "Gkpeudck.tte": arguments.kai_fonts}
    faces = {}
    for file_name, (family, defaults) in FACES.items():
        paths = chosen[file_name].split(",") if chosen[file_name] else defaults
        missing = [path for path in paths if not Path(path).is_file()]
        if missing:
            sys.exit(f"gkpeudc: missing source font {missing[0]}")
        faces[file_name] = (family, paths)
    clock = time.monotonic()
    with ProcessPoolExecutor(max_workers=len(faces)) as pool:
        jobs = [pool.submit(build_face, arguments.program_folder, file_name, family, paths)
                for file_name, (family, paths) in faces.items()]
        for job in jobs:
            print(job.result())
    print(f"{time.monotonic() - clock:.1f} s")


if __name__ == "__main__":
    main()
