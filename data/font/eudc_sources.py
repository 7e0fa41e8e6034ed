"""Glyphs of installed TrueType fonts, looked up by code point through an
ordered list of fonts (the first font that has the character gives it).

Every outline comes out in the component font's units: an em of 1024 with
the ideographic em box centred on y = 308 (ascent 820, descent 204), which is
where the source font's own ascent and descent centre it, and centred across
its advance.
"""

from fontTools.ttLib import TTFont

from eudc_outline import Outline

UNITS_PER_EM = 1024
ASCENT = 820
DESCENT = 204
EM_MIDDLE = (ASCENT - DESCENT) / 2


class SourceFont:
    def __init__(self, path):
        self.path = path
        self.font = TTFont(path, lazy=True, fontNumber=0)
        self.cmap = self.font.getBestCmap()
        self.glyf = self.font["glyf"]
        hhea = self.font["hhea"]
        self.scale = UNITS_PER_EM / self.font["head"].unitsPerEm
        self.shift_y = EM_MIDDLE - (hhea.ascent + hhea.descent) / 2 * self.scale

    def notice(self):
        """The font's copyright and licence lines (name IDs 0 and 13)."""
        name = self.font["name"]
        return " ".join(filter(None, (name.getDebugName(0), name.getDebugName(13))))

    def outline(self, code):
        name = self.cmap.get(code)
        if name is None:
            return None
        coordinates, ends, flags = self.glyf[name].getCoordinates(self.glyf)
        contours, start = [], 0
        for end in ends:
            contours.append([(x, y, bool(flags[i] & 1)) for i, (x, y) in enumerate(coordinates[start:end + 1], start)])
            start = end + 1
        advance = self.font["hmtx"][name][0] * self.scale
        shift_x = (UNITS_PER_EM - advance) / 2
        return Outline(contours).transformed(self.scale, self.scale, shift_x, self.shift_y)


class SourceFonts:
    """Fonts in order of preference."""

    def __init__(self, paths):
        self.fonts = [SourceFont(path) for path in paths]

    def find(self, code):
        """(outline, font) of the first font that has the character, else None."""
        for font in self.fonts:
            outline = font.outline(code)
            if outline is not None:
                return outline, font
        return None
