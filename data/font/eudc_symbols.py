"""The drawn glyphs of the component font: the fourteen composition symbols
and the eight trigram characters.

The symbols follow the Ideographic Description Characters (U+2FF0 to
U+2FFB): a square frame for the character. A join operator cuts it into the
empty cells where the components go (side by side, stacked, enclosed); a
repeat symbol holds one dot per copy of the component it repeats, placed as
the copies are (two side by side, one above two, ...); the brackets are heavy square brackets the height of a
character. Strokes are 64 units of 1024 wide, so that they stay visible at
12 px and light at 48 px.
"""

from eudc_outline import Outline

# The square every symbol is drawn in (font units, y upwards; 308 is the
# middle of the ideographic em box of ascent 820 and descent 204).
LEFT, RIGHT, BOTTOM, TOP = 112, 912, -92, 708
STROKE = 64
DOT = 170


def _rectangle(x0, y0, x1, y1):
    # Clockwise, as TrueType draws filled contours.
    return [(x0, y0, True), (x0, y1, True), (x1, y1, True), (x1, y0, True)]


def _frame(x0, y0, x1, y1):
    s = STROKE
    return [_rectangle(x0, y0, x0 + s, y1), _rectangle(x1 - s, y0, x1, y1),
            _rectangle(x0, y0, x1, y0 + s), _rectangle(x0, y1 - s, x1, y1)]


def _cells(columns_per_row):
    """Cells of the square, rows top to bottom, each row split into equal
    columns; returns (dividers, cell boxes)."""
    rows = len(columns_per_row)
    row_height = (TOP - BOTTOM) / rows
    dividers, cells = [], []
    for row, columns in enumerate(columns_per_row):
        y1 = TOP - row * row_height
        y0 = y1 - row_height
        if row > 0:
            dividers.append(_rectangle(LEFT, y1 - STROKE / 2, RIGHT, y1 + STROKE / 2))
        column_width = (RIGHT - LEFT) / columns
        for column in range(columns):
            x0 = LEFT + column * column_width
            if column > 0:
                dividers.append(_rectangle(x0 - STROKE / 2, y0, x0 + STROKE / 2, y1))
            cells.append((x0, y0, x0 + column_width, y1))
    return dividers, cells


def _dot(cell, size):
    x = (cell[0] + cell[2]) / 2
    y = (cell[1] + cell[3]) / 2
    return _rectangle(x - size / 2, y - size / 2, x + size / 2, y + size / 2)


def _divided(columns_per_row, dotted):
    """A join: the frame cut into its cells. A repeat: the frame with a dot
    in each cell, without the cuts, which would crowd the dots at 12 px."""
    dividers, cells = _cells(columns_per_row)
    if not dotted:
        return Outline(_frame(LEFT, BOTTOM, RIGHT, TOP) + dividers)
    size = min(DOT, min(c[2] - c[0] for c in cells) * 0.5, min(c[3] - c[1] for c in cells) * 0.5)
    return Outline(_frame(LEFT, BOTTOM, RIGHT, TOP) + [_dot(cell, size) for cell in cells])


def _enclosing():
    inset = 230
    return Outline(_frame(LEFT, BOTTOM, RIGHT, TOP) + _frame(LEFT + inset, BOTTOM + inset, RIGHT - inset, TOP - inset))


def _bracket(opening):
    bar, arm = 88, 240
    x = 560 if opening else 464 - bar
    contours = [_rectangle(x, BOTTOM, x + bar, TOP)]
    reach = (x, x + arm) if opening else (x + bar - arm, x + bar)
    contours += [_rectangle(reach[0], TOP - bar, reach[1], TOP), _rectangle(reach[0], BOTTOM, reach[1], BOTTOM + bar)]
    return Outline(contours)


def _dashed_frame():
    """A square of dashes: a slot for one component."""
    dashes = 5
    length = (RIGHT - LEFT) / (2 * dashes - 1)
    contours = []
    for i in range(0, 2 * dashes - 1, 2):
        a = LEFT + i * length
        b = BOTTOM + i * length
        contours += [_rectangle(a, TOP - STROKE, a + length, TOP), _rectangle(a, BOTTOM, a + length, BOTTOM + STROKE),
                     _rectangle(LEFT, b, LEFT + STROKE, b + length), _rectangle(RIGHT - STROKE, b, RIGHT, b + length)]
    return Outline(contours)


# Cells per row, top to bottom, of each join and repeat symbol, and whether
# the cells hold dots (repeat symbols).
LAYOUTS = {
    0xF6A4: ([2], False),         # join of kind 1: side by side
    0xF6A3: ([1, 1], False),      # join of kind 2: stacked
    0xF6A6: ([1, 1], True),       # two stacked
    0xF6A7: ([2], True),          # two side by side
    0xF6A8: ([1, 2], True),       # one above two (品)
    0xF6A9: ([3], True),          # three side by side
    0xF6AA: ([1, 1, 1], True),    # three stacked
    0xF6AB: ([2, 2], True),       # two above two (㗊)
    0xF6AC: ([4], True),          # four side by side
    0xF6AD: ([1, 1, 1, 1], True), # four stacked
}

COMPOSITION_SYMBOLS = range(0xF6A3, 0xF6B1)


def unknown_component():
    """A dashed slot around a dot: a component whose shape no source gives."""
    centre = _dot(((LEFT + RIGHT) / 2, (BOTTOM + TOP) / 2, (LEFT + RIGHT) / 2, (BOTTOM + TOP) / 2), DOT)
    return Outline(_dashed_frame().contours + [centre])


def composition_symbol(code):
    """The glyph of composition symbol U+F6A3 to U+F6B0."""
    if code in LAYOUTS:
        return _divided(*LAYOUTS[code])
    if code == 0xF6A5:
        return _enclosing()
    if code in (0xF6AE, 0xF6AF):
        return _bracket(code == 0xF6AE)
    if code == 0xF6B0:
        return _dashed_frame()
    raise ValueError(f"U+{code:04X} is no composition symbol")


# The trigram characters U+EDC0 (坤) to U+EDC7 (乾) are the trigrams
# U+2637 down to U+2630; bit 0 of (U+2637 - code) breaks the top line, bit 1
# the middle, bit 2 the bottom.
TRIGRAMS = range(0xEDC0, 0xEDC8)


def trigram(code):
    if code not in TRIGRAMS:
        raise ValueError(f"U+{code:04X} is no trigram character")
    broken_lines = 7 - (code - 0xEDC0)
    bar, gap, left, right, gap_width = 120, 130, 162, 862, 110
    contours = []
    for line in range(3):  # top, middle, bottom
        y1 = (TOP + BOTTOM) / 2 + (3 * bar + 2 * gap) / 2 - line * (bar + gap)
        y0 = y1 - bar
        if broken_lines >> line & 1:
            middle = (left + right) / 2
            contours += [_rectangle(left, y0, middle - gap_width / 2, y1), _rectangle(middle + gap_width / 2, y0, right, y1)]
        else:
            contours.append(_rectangle(left, y0, right, y1))
    return Outline(contours)
