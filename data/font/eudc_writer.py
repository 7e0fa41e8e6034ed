"""Writes a TrueType font of full-width glyphs at private-use code points."""

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPointPen

from eudc_sources import ASCENT, DESCENT, UNITS_PER_EM

# OS/2 ulUnicodeRange bit 60: Private Use Area.
PRIVATE_USE_RANGE_BIT = 60
# OS/2 ulCodePageRange1 bit 20: Chinese, Traditional (code page 950).
BIG5_CODE_PAGE_BIT = 20


def _glyph(outline):
    pen = TTGlyphPointPen(None)
    for contour in outline.rounded().contours:
        if len(contour) < 2:
            continue
        pen.beginPath()
        for x, y, on in contour:
            pen.addPoint((x, y), segmentType="line" if on else None)
        pen.endPath()
    return pen.glyph()


def write_font(path, glyphs, family, notice, version="1.0"):
    """glyphs: {code point: Outline}. family: the family name (style
    Regular). notice: copyright and licence text of the sources."""
    codes = sorted(glyphs)
    names = [".notdef"] + [f"uni{code:04X}" for code in codes]
    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({code: f"uni{code:04X}" for code in codes})
    ttglyphs = {".notdef": TTGlyphPointPen(None).glyph()}
    ttglyphs.update({f"uni{code:04X}": _glyph(glyphs[code]) for code in codes})
    builder.setupGlyf(ttglyphs)
    glyf = builder.font["glyf"]
    builder.setupHorizontalMetrics({name: (UNITS_PER_EM, getattr(glyf[name], "xMin", 0)) for name in names})
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    postscript = family.replace(" ", "") + "-Regular"
    builder.setupNameTable({
        "copyright": notice,
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"{postscript};{version}",
        "fullName": f"{family} Regular",
        "psName": postscript,
        "version": f"Version {version}",
        "licenseDescription": notice,
    })
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                     usWinAscent=ASCENT, usWinDescent=DESCENT, achVendID="GKP ",
                     ulUnicodeRange1=0, ulUnicodeRange2=1 << (PRIVATE_USE_RANGE_BIT - 32),
                     ulCodePageRange1=1 << BIG5_CODE_PAGE_BIT, ulCodePageRange2=0,
                     usFirstCharIndex=codes[0] if codes else 0, usLastCharIndex=codes[-1] if codes else 0)
    builder.setupPost()
    builder.save(str(path))
