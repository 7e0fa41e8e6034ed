"""The component-font builder (data/font/gkpeudc.py) and the font check
(glyphdata_fontcheck) on small fixtures: five databases made from the schema
with a few rows, and two source fonts of plain rectangles made here."""

import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPointPen
from fontTools.ttLib import TTFont

SOURCE_DIR = Path(os.environ.get("GLYPHKEEP_SOURCE_DIR", Path(__file__).resolve().parents[3]))
FONT_DIR = SOURCE_DIR / "data" / "font"
sys.path.insert(0, str(FONT_DIR))

from eudc_outline import Outline  # noqa: E402
from eudc_parts import formula_tree  # noqa: E402
from eudc_symbols import unknown_component  # noqa: E402

FONTCHECK = os.environ.get("GLYPHDATA_FONTCHECK")
DATABASES = ("glyphkeep.mdb", "gkpseal.mdb", "gkpbronz.mdb", "gkpjiagu.mdb", "gkpchu.mdb")
SYMBOLS = set(range(0xF6A3, 0xF6B1))
SIDE, STACK, REPEAT_TWO_SIDE = "\uf6a4", "\uf6a3", "\uf6a7"

# Source glyphs as rectangles (x0, y0, x1, y1) in units of a 1024 em.
LEFT_HALF, RIGHT_HALF = (100, 0, 400, 700), (600, 0, 900, 700)
TOP_PART, BOTTOM_PART = (200, 450, 800, 750), (100, -100, 900, 300)
WIDE_LEFT, WIDE_RIGHT = (100, 0, 450, 700), (570, 0, 920, 700)
TOP_BAR, RIGHT_BAR, LOWER_LEFT = (100, 650, 900, 750), (800, -100, 900, 750), (150, -50, 550, 350)
FRAME = [(100, -100, 900, 0), (100, 650, 900, 750), (100, -100, 200, 750), (800, -100, 900, 750)]
CENTRE = (400, 200, 600, 400)
MING_GLYPHS = {
    0x5317: [LEFT_HALF, RIGHT_HALF],      # 北: a part beside 匕
    0x65E9: [TOP_PART, BOTTOM_PART],      # 早: a part above 十
    0x6797: [WIDE_LEFT, WIDE_RIGHT],      # 林: a part twice side by side
    0x53F8: [TOP_BAR, RIGHT_BAR, LOWER_LEFT],  # 司: a part enclosing a square
    0x53E3: FRAME,                        # 口
    0x56DE: FRAME + [CENTRE],             # 回: 口 enclosing a part
    0x20001: [(150, -50, 850, 650)],      # a character beyond the BMP
}
OTHER_GLYPHS = {0x2A6D6: [(200, 0, 1800, 1400)]}  # in a 2048 em


def make_font(path, glyphs, units_per_em=1024, ascent=820, descent=-204):
    names = [".notdef"] + [f"g{code:X}" for code in glyphs]
    builder = FontBuilder(units_per_em, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({code: f"g{code:X}" for code in glyphs})
    ttglyphs = {".notdef": TTGlyphPointPen(None).glyph()}
    for code, rectangles in glyphs.items():
        pen = TTGlyphPointPen(None)
        for x0, y0, x1, y1 in rectangles:
            pen.beginPath()
            for point in ((x0, y0), (x0, y1), (x1, y1), (x1, y0)):
                pen.addPoint(point, segmentType="line")
            pen.endPath()
        ttglyphs[f"g{code:X}"] = pen.glyph()
    builder.setupGlyf(ttglyphs)
    builder.setupHorizontalMetrics({name: (units_per_em, 0) for name in names})
    builder.setupHorizontalHeader(ascent=ascent, descent=descent)
    builder.setupNameTable({"familyName": path.stem, "styleName": "Regular", "copyright": f"{path.stem} notice"})
    builder.setupOS2()
    builder.setupPost()
    builder.save(str(path))


def filled_area(outline):
    """Area of an outline of straight edges whose contours do not overlap."""
    total = 0.0
    for contour in outline.contours:
        points = [(x, y) for x, y, _ in contour]
        total += abs(sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))) / 2
    return total


def schema(file_name):
    folder = SOURCE_DIR / "data" / "schema"
    return (folder / "common.sql").read_text() + (folder / file_name.replace(".mdb", ".sql")).read_text()


MAIN_ROWS = f"""
INSERT INTO 檢字表 (編號, 字形, 連接符號, 部件序, BIG5, Unicode) VALUES
  (1, '北', 1, '\ue002匕', 'A55F', '5317'),
  (2, '早', 2, '\ue003十', 'A6AD', '65E9'),
  (3, '林', 5, '{REPEAT_TWO_SIDE}\ue004', 'AA4C', '6797'),
  (4, '\ue000', 0, '\ue000', NULL, '20001'),
  (5, '\ue001', 0, '\ue001', NULL, '2A6D6'),
  (6, '\ue002', 0, '\ue002', NULL, NULL),
  (7, '\ue003', 0, '\ue003', NULL, NULL),
  (8, '\ue004', 0, '\ue004', NULL, NULL),
  (9, '司', 3, '\ue007口', 'A571', '53F8'),
  (10, '回', 3, '口\ue008', 'A65E', '56DE'),
  (11, '\ue007', 0, '\ue007', NULL, NULL),
  (12, '\ue008', 0, '\ue008', NULL, NULL);
INSERT INTO 字根 (字形, 編號) VALUES ('\ue005', 1);
INSERT INTO 八卦 (編號, 字形) VALUES (1, '\uedc7');
INSERT INTO 符號 (編號, 字形) VALUES (1, '{SIDE}'), (2, '{STACK}');
"""
SEAL_ROWS = "INSERT INTO 檢字表 (編號, 字形, 字體) VALUES (1, '\ue006', 13);"


def make_databases(folder, extra_rows=None):
    rows = {"glyphkeep.mdb": MAIN_ROWS, "gkpseal.mdb": SEAL_ROWS}
    rows.update(extra_rows or {})
    for name in DATABASES:
        with sqlite3.connect(folder / name) as db:
            db.executescript(schema(name) + rows.get(name, ""))


class Fixture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temporary = tempfile.TemporaryDirectory()
        root = Path(cls.temporary.name)
        cls.folder = root / "program"
        cls.folder.mkdir()
        make_databases(cls.folder)
        cls.ming = root / "Ming.ttf"
        cls.other = root / "Other.ttf"
        make_font(cls.ming, MING_GLYPHS)
        make_font(cls.other, OTHER_GLYPHS, units_per_em=2048, ascent=1640, descent=-408)

    @classmethod
    def tearDownClass(cls):
        cls.temporary.cleanup()

    @classmethod
    def build(cls, folder, fonts):
        sources = ",".join(str(font) for font in fonts)
        return subprocess.run([sys.executable, str(FONT_DIR / "gkpeudc.py"), str(folder),
                               "--ming-fonts", sources, "--kai-fonts", sources],
                              capture_output=True, text=True)


class BuiltFont(Fixture):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.result = cls.build(cls.folder, [cls.ming, cls.other])
        cls.font = TTFont(str(cls.folder / "Gkpeudc.tte"))
        cls.cmap = cls.font.getBestCmap()

    def outline(self, code, font=None):
        font = font or self.font
        glyf = font["glyf"]
        coordinates, ends, flags = glyf[font.getBestCmap()[code]].getCoordinates(glyf)
        contours, start = [], 0
        for end in ends:
            contours.append([(x, y, bool(flags[i] & 1)) for i, (x, y) in enumerate(coordinates[start:end + 1], start)])
            start = end + 1
        return Outline(contours)

    def aspect(self, code):
        box = self.outline(code).bounds()
        return box.width / box.height

    def test_both_faces_hold_every_used_code_and_all_symbols(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        expected = {0xE000, 0xE001, 0xE002, 0xE003, 0xE004, 0xE005, 0xE006, 0xE007, 0xE008, 0xEDC7} | SYMBOLS
        self.assertEqual(set(self.cmap), expected)
        kai = TTFont(str(self.folder / "Gkpeudck.tte"))
        self.assertEqual(set(kai.getBestCmap()), expected)
        self.assertEqual(self.font["name"].getDebugName(1), "GlyphKeep EUDC")
        self.assertEqual(kai["name"].getDebugName(1), "GlyphKeep EUDC Kai")
        self.assertFalse(list(self.folder.glob("*.tmp")))

    def test_report_counts_each_way_a_glyph_was_made(self):
        self.assertIn("24 glyphs: 15 drawn, 2 copied, 5 cut out, 2 placeholders", self.result.stdout)

    def test_component_of_a_character_beyond_the_bmp_is_that_character(self):
        self.assertEqual(self.outline(0xE000).bounds(), Outline([[(150, -50, True), (850, 650, True)]]).bounds())

    def test_later_source_font_fills_in_scaled_to_the_em(self):
        # 2048 units, ascent 1640 and descent -408 (centre 616) become 1024
        # units centred on 308.
        box = self.outline(0xE001).bounds()
        self.assertEqual((box.x_min, box.y_min, box.x_max, box.y_max), (100, 0, 900, 700))

    def test_part_cut_out_of_its_host(self):
        cases = {
            0xE002: LEFT_HALF,  # left of 北
            0xE003: TOP_PART,   # above 十 in 早
            0xE004: WIDE_LEFT,  # repeated twice side by side in 林
        }
        for code, rectangle in cases.items():
            with self.subTest(code=hex(code)):
                self.assertEqual(len(self.outline(code).contours), 1)
                x0, y0, x1, y1 = rectangle
                self.assertAlmostEqual(self.aspect(code), (x1 - x0) / (y1 - y0), places=2)

    def test_enclosing_part_leaves_the_enclosed_box(self):
        # The part of 司 is the two bars around the square: its ink covers
        # what the bars cover of their bounds, not the square's too.
        outline = self.outline(0xE007)
        box = outline.bounds()
        bars = (800 * 100 + 100 * 750) / (800 * 850)
        self.assertAlmostEqual(box.width / box.height, 800 / 850, places=2)
        self.assertAlmostEqual(filled_area(outline) / (box.width * box.height), bars, delta=0.03)

    def test_enclosed_part_is_what_the_enclosing_character_leaves(self):
        outline = self.outline(0xE008)  # the square inside 口 in 回
        self.assertEqual(len(outline.contours), 1)
        self.assertAlmostEqual(self.aspect(0xE008), 1.0, places=2)

    def test_code_without_source_gets_a_placeholder(self):
        placeholder = unknown_component().rounded()
        for code in (0xE005, 0xE006):
            with self.subTest(code=hex(code)):
                self.assertEqual(len(self.outline(code).contours), len(placeholder.contours))

    def test_symbols_are_distinct_and_inside_the_em(self):
        shapes = set()
        for code in sorted(SYMBOLS | {0xEDC7}):
            outline = self.outline(code)
            box = outline.bounds()
            self.assertTrue(0 <= box.x_min and box.x_max <= 1024 and -204 <= box.y_min and box.y_max <= 820, hex(code))
            shapes.add(tuple(tuple(contour) for contour in outline.contours))
        self.assertEqual(len(shapes), len(SYMBOLS) + 1)

    def test_check_finds_every_glyph(self):
        if not FONTCHECK:
            self.skipTest("GLYPHDATA_FONTCHECK not set")
        result = subprocess.run([FONTCHECK, str(self.folder)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("24 private-use code points (databases and composition symbols), 0 without a glyph "
                      "in Gkpeudc.tte, Gkpeudck.tte", result.stdout)


class FontconfigLink(Fixture):
    """The shipped fontconfig file with the built font and the Arphic fonts
    (Debian's fonts-arphic-*), in a configuration of their own."""

    ARPHIC = ("/usr/share/fonts/truetype/arphic", "/usr/share/fonts/truetype/arphic-bkai00mp",
              "/usr/share/fonts/truetype/arphic-bsmi00lp")

    def match(self, pattern):
        environment = dict(os.environ, FONTCONFIG_FILE=str(self.config))
        result = subprocess.run(["fc-match", "--format=%{family[0]}", pattern], capture_output=True, text=True,
                                env=environment)
        return result.stdout

    def setUp(self):
        self.assertEqual(self.build(self.folder, [self.ming, self.other]).returncode, 0)
        root = self.folder.parent
        self.config = root / "fonts.conf"
        dirs = "".join(f"<dir>{folder}</dir>" for folder in (self.folder,) + self.ARPHIC)
        self.config.write_text(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>{dirs}<cachedir>{root / "cache"}</cachedir>
<include>{SOURCE_DIR / "data" / "fontconfig" / "60-glyphkeep.conf"}</include></fontconfig>""")

    def test_faces_take_the_component_font_for_private_use_characters(self):
        cases = [
            ("標楷體:charset=e002", "GlyphKeep EUDC Kai"),
            ("細明體:charset=f6a4", "GlyphKeep EUDC"),
            ("新細明體:charset=edc7", "GlyphKeep EUDC"),
            ("AR PL UKai TW:charset=e000", "GlyphKeep EUDC Kai"),
        ]
        for pattern, family in cases:
            with self.subTest(pattern=pattern):
                self.assertEqual(self.match(pattern), family)

    def test_faces_keep_their_own_font_for_their_characters(self):
        self.assertEqual(self.match("標楷體"), "AR PL UKai TW")
        self.assertEqual(self.match("細明體:charset=660e"), "AR PL UMing TW")


class UserFontconfig(Fixture):
    """The machine's own fonts and configuration, with the fontconfig file and
    the built font installed as an ordinary user installs them (in a home of
    the test's own), asked for by an ordinary user: the system's font caches
    stay as they are."""

    ORDINARY_USER = 65534  # nobody, when the test runs as root
    CODES = ("f6a5", "f6a7", "f6ae", "f6af", "edc7", "e002")
    FAMILIES = ("sans-serif", "serif", "monospace", "DejaVu Sans", "Liberation Serif", "Liberation Sans",
                "Noto Sans CJK TC", "AR PL UMing TW", "AR PL UKai HK", "AR PL UMing HK", "BabelStone Han",
                "細明體", "新細明體")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        assert cls.build(cls.folder, [cls.ming, cls.other]).returncode == 0
        cls.home = Path(cls.temporary.name) / "home"
        conf_d = cls.home / ".config" / "fontconfig" / "conf.d"
        fonts = cls.home / ".local" / "share" / "fonts" / "glyphkeep"
        for folder in (conf_d, fonts, cls.home / ".cache"):
            folder.mkdir(parents=True)
        (conf_d / "60-glyphkeep.conf").write_bytes((SOURCE_DIR / "data" / "fontconfig" / "60-glyphkeep.conf").read_bytes())
        for face in ("Gkpeudc.tte", "Gkpeudck.tte"):
            (fonts / face).write_bytes((cls.folder / face).read_bytes())
        cls.config = Path(cls.temporary.name) / "fonts.conf"
        cls.config.write_text('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                              "<fontconfig><include>/etc/fonts/fonts.conf</include></fontconfig>\n")
        cls.as_user = []
        if os.geteuid() == 0:
            for path in [Path(cls.temporary.name), *Path(cls.temporary.name).rglob("*")]:
                os.chown(path, cls.ORDINARY_USER, cls.ORDINARY_USER)
            cls.as_user = ["setpriv", f"--reuid={cls.ORDINARY_USER}", f"--regid={cls.ORDINARY_USER}",
                           "--clear-groups", "--"]

    def match(self, pattern):
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(self.home),
                       "FONTCONFIG_FILE": str(self.config)}
        result = subprocess.run(self.as_user + ["fc-match", "--format=%{family[0]}", pattern],
                                capture_output=True, text=True, env=environment)
        return result.stdout

    def test_every_family_takes_the_component_font_for_its_private_use_characters(self):
        cases = [(family, code) for family in self.FAMILIES for code in self.CODES]
        with ThreadPoolExecutor(max_workers=8) as pool:
            matches = pool.map(lambda case: self.match(f"{case[0]}:charset={case[1]}"), cases)
        for (family, code), match in zip(cases, matches):
            with self.subTest(family=family, code=code):
                self.assertIn(match, ("GlyphKeep EUDC", "GlyphKeep EUDC Kai"))
        self.assertEqual(self.match("標楷體:charset=f6a5"), "GlyphKeep EUDC Kai")

    def test_families_keep_their_own_fonts_for_other_characters(self):
        self.assertEqual(self.match("細明體:charset=660e"), "AR PL UMing TW")
        self.assertNotIn("GlyphKeep", self.match("sans-serif"))
        self.assertNotIn("GlyphKeep", self.match("serif:charset=41"))


class CheckAfterTheDatabasesChanged(Fixture):
    def test_lists_a_code_the_font_lacks_in_each_face(self):
        if not FONTCHECK:
            self.skipTest("GLYPHDATA_FONTCHECK not set")
        self.assertEqual(self.build(self.folder, [self.ming]).returncode, 0)
        with sqlite3.connect(self.folder / "gkpchu.mdb") as db:
            db.execute("INSERT INTO 檢字表 (編號, 字形, 字體) VALUES (1, '\ue009', 17)")
        result = subprocess.run([FONTCHECK, str(self.folder)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn("U+E009  gkpchu.mdb 檢字表.字形  no glyph in Gkpeudc.tte", result.stdout)
        self.assertIn("U+E009  gkpchu.mdb 檢字表.字形  no glyph in Gkpeudck.tte", result.stdout)
        self.assertIn("2 without a glyph", result.stdout)


class SourceErrors(Fixture):
    def test_missing_source_font_stops_before_writing(self):
        result = self.build(self.folder, [self.ming, self.folder / "absent.ttf"])
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("absent.ttf", result.stderr)
        self.assertFalse((self.folder / "Gkpeudc.tte").exists())


class FormulaTree(unittest.TestCase):
    def shape(self, node):
        if node.kind == 0:
            return chr(node.code)
        return (node.kind, chr(node.code) if node.code else "", [self.shape(child) for child in node.children])

    def test_stored_formulas_read_as_trees(self):
        cases = [
            (1, "AB", (1, "", ["A", "B"])),
            (2, "A" + REPEAT_TWO_SIDE + "B", (2, "", ["A", (-1, REPEAT_TWO_SIDE, ["B"])])),
            (4, "\uf6aeA" + SIDE + "B\uf6af" + STACK + "C", (2, "", [(1, "", ["A", "B"]), "C"])),
            (5, REPEAT_TWO_SIDE + "A", (-1, REPEAT_TWO_SIDE, ["A"])),
            (9, "A\uf6a5B", (3, "", ["A", "B"])),
            (0, "A", "A"),
        ]
        for kind, sequence, expected in cases:
            with self.subTest(kind=kind, sequence=sequence):
                self.assertEqual(self.shape(formula_tree(kind, sequence)), expected)


if __name__ == "__main__":
    unittest.main()
