"""Glyphs for components that no character writes, cut out of a character
they are a part of.

The host character's formula (連接符號 and 部件序, as the glyph database
stores it) is read as a tree: joins side by side (kind 1) and stacked
(kind 2) split their box into slices, each cut where a line crosses the
least ink near the even split; a repeat symbol splits its box into its
cells; an enclosing or overlapping join (kind 3) gives its second part the
inner box whose sides cross the least ink, and the first part the rest; and
when the first part is a character of its own, the second is the host's
ink that the first part's glyph leaves. The host's glyph, cut to the
component's boxes, is scaled to the component's own glyph.

Of the places of a component in its hosts, the one with the clearest cut is
used: the fewest enclosing steps, then a standard character, then the
simplest formula.
"""

from dataclasses import dataclass

from eudc_outline import Box, Outline
from eudc_raster import Raster, inner_boxes, placed
from eudc_symbols import BOTTOM, LAYOUTS, LEFT, RIGHT, TOP

SIDE_BY_SIDE, STACKED, ENCLOSING = 0xF6A4, 0xF6A3, 0xF6A5
JOIN_KINDS = {SIDE_BY_SIDE: 1, STACKED: 2, ENCLOSING: 3}
OPENING, CLOSING = 0xF6AE, 0xF6AF
# Costs of the steps from a formula to one of its components.
SLICE_COST, ENCLOSING_COST, OVERLAP_COST = 1, 4, 10
# The box a component's glyph fills, and how much a cut-out part may grow.
GLYPH_BOX = Box(LEFT, BOTTOM, RIGHT, TOP)
LARGEST_SCALE = 1.6
# Places tried per component, the cheapest cut in the simplest formula of a
# standard character first.
HOSTS_TRIED = 16
# Grids over a join's box: cells across it for the search of an enclosed
# part's box, and for the cut that takes an enclosing part's ink away; how
# far that ink is grown first, and the smallest share of the cells a piece
# left over must hold to stay.
COARSE_CELLS, FINE_CELLS = 32, 96
OTHER_MARGIN_CELLS = 2
SPECK_SHARE = 0.04
# The shares of a join's ink that an enclosed part's box may hold.
INNER_INK_SHARES = (0.2, 0.8)
# An enclosed part whose ink spans more of its join's box than this is drawn
# from the grid rather than cut out of the host by its box.
LARGEST_BOX_SHARE = 0.6


@dataclass
class Node:
    kind: int            # 1 to 3 a join, 0 a component, -1 a repeat
    code: int = 0        # component: its code point; repeat: its symbol
    children: tuple = ()


def _is_repeat(code):
    return code in LAYOUTS and code not in (SIDE_BY_SIDE, STACKED)


def _units(codes):
    """Units of a sequence without operators: a component, a repeat symbol
    with its component, or a bracketed group."""
    units, i = [], 0
    while i < len(codes):
        code = codes[i]
        if code == OPENING:
            depth, end = 1, i + 1
            while end < len(codes) and depth:
                depth += {OPENING: 1, CLOSING: -1}.get(codes[end], 0)
                end += 1
            units.append(_group(codes[i + 1:end - 1]))
            i = end
        elif _is_repeat(code) and i + 1 < len(codes):
            units.append(Node(-1, code, (Node(0, codes[i + 1]),)))
            i += 2
        else:
            units.append(Node(0, code))
            i += 1
    return units


def _group(codes):
    """A formula text with its join operators."""
    kind, pieces, current = 1, [], []
    depth = 0
    for code in codes:
        depth += {OPENING: 1, CLOSING: -1}.get(code, 0)
        if depth == 0 and code in JOIN_KINDS:
            kind = JOIN_KINDS[code]
            pieces.append(current)
            current = []
        else:
            current.append(code)
    pieces.append(current)
    units = [unit for piece in pieces for unit in _units(piece)]
    return units[0] if len(units) == 1 else Node(kind, children=tuple(units))


def formula_tree(kind, sequence):
    """The tree of a stored formula (連接符號, 部件序)."""
    codes = [ord(c) for c in sequence]
    if 1 <= kind <= 3:
        units = _units(codes)
        return units[0] if len(units) == 1 else Node(kind, children=tuple(units))
    return _group(codes)


def _even_cuts(low, high, count):
    return [low + (high - low) * i / count for i in range(1, count)]


def _cuts(outline, box, count, vertical):
    """Where to cut a box into `count` slices (left to right, or top to
    bottom): near each even cut, the line that crosses the least ink."""
    low, high = (box.x_min, box.x_max) if vertical else (box.y_min, box.y_max)
    across = (box.y_min, box.y_max) if vertical else (box.x_min, box.x_max)
    span = high - low
    cuts = []
    for even in _even_cuts(low, high, count):
        candidates = [even + span * step / 60 for step in range(-9, 10)]
        cuts.append(min(candidates, key=lambda c: (outline.ink_across(c, vertical, *across), abs(c - even))))
    return cuts


def _slices(outline, box, count, vertical):
    cuts = _cuts(outline, box, count, vertical)
    if vertical:
        edges = [box.x_min] + cuts + [box.x_max]
        return [Box(a, box.y_min, b, box.y_max) for a, b in zip(edges, edges[1:])]
    edges = [box.y_max] + cuts[::-1] + [box.y_min]  # top first
    return [Box(box.x_min, b, box.x_max, a) for a, b in zip(edges, edges[1:])]


def _inner_box(outline, area):
    """The box of the enclosed part: of the boxes where it may sit that hold
    a fair share of the ink, the one whose sides, where they run inside the
    area, cross the least ink for their length (the white between an
    enclosing part and the part it encloses)."""
    ink = Raster.of(outline, area, COARSE_CELLS)
    total = max(ink.count(), 1)
    fair = [box for box in inner_boxes(area)
            if INNER_INK_SHARES[0] <= ink.inside(box).count() / total <= INNER_INK_SHARES[1]]
    return min(fair or inner_boxes(area), key=lambda box: _ink_along_sides(outline, area, box))


def _ink_along_sides(outline, area, box):
    ink = length = 0.0
    sides = (
        (box.x_min > area.x_min + 1, box.x_min, True, box.y_min, box.y_max),
        (box.x_max < area.x_max - 1, box.x_max, True, box.y_min, box.y_max),
        (box.y_min > area.y_min + 1, box.y_min, False, box.x_min, box.x_max),
        (box.y_max < area.y_max - 1, box.y_max, False, box.x_min, box.x_max),
    )
    for inside, position, vertical, low, high in sides:
        if inside:
            ink += outline.ink_across(position, vertical, low, high)
            length += high - low
    return ink / max(length, 1.0)


def _around(box, inner):
    """The region of box outside inner, as boxes that do not overlap."""
    region = [Box(box.x_min, inner.y_max, box.x_max, box.y_max), Box(box.x_min, box.y_min, box.x_max, inner.y_min),
              Box(box.x_min, inner.y_min, inner.x_min, inner.y_max), Box(inner.x_max, inner.y_min, box.x_max, inner.y_max)]
    return [area for area in region if area.width > 0 and area.height > 0]


def _repeat_cells(symbol, box):
    rows, _ = LAYOUTS[symbol]
    row_height = box.height / len(rows)
    top = box.y_max
    return Box(box.x_min, top - row_height, box.x_min + box.width / rows[0], top)


def places(tree, code):
    """(cost, path) for each place of component `code` in the tree; a path
    is the list of (node, child index) steps from the root down to it."""
    found = []

    def visit(node, path, cost):
        if node.kind == 0:
            if node.code == code:
                found.append((cost, path))
            return
        if node.kind in (-1, 1, 2):
            step = SLICE_COST
        else:
            step = ENCLOSING_COST if len(node.children) == 2 else OVERLAP_COST
        for index, child in enumerate(node.children):
            visit(child, path + [(node, index)], cost + step)

    visit(tree, [], 0)
    return found


def cut(path, outline, glyph_of):
    """The part of a host's outline at the end of a path. glyph_of(code)
    gives a component's own outline, or None."""
    region = [outline.bounds()]
    for depth, (node, index) in enumerate(path):
        area = _bounds_of(region)
        if node.kind == -1:
            region = [_repeat_cells(node.code, area)]
        elif node.kind in (1, 2):
            region = [_slices(outline, area, len(node.children), node.kind == 1)[index]]
        elif len(node.children) == 2:
            enclosing = node.children[0]
            other = glyph_of(enclosing.code) if index == 1 and depth == len(path) - 1 and enclosing.kind == 0 else None
            if other is not None and not other.is_empty():
                return _without_other(outline, area, other)
            inner = _inner_box(outline, area)
            region = _around(area, inner) if index == 0 else [inner]
    return outline.within(region)


def _bounds_of(region):
    return Box(min(b.x_min for b in region), min(b.y_min for b in region),
               max(b.x_max for b in region), max(b.y_max for b in region))


def _without_other(host, area, other):
    """The enclosed or overlapping part of a join: the host's ink that the
    enclosing part's glyph, spread over the area, leaves; cut to its box
    when that box is small enough to tell it, else drawn from the grid."""
    ink = Raster.of(host, area, FINE_CELLS)
    others = Raster.of(placed(other, area), area, FINE_CELLS).grown(OTHER_MARGIN_CELLS)
    rest = ink.without(others).without_specks(SPECK_SHARE)
    box = rest.filled_bounds()
    if box is None:
        return Outline()
    if box.width * box.height <= LARGEST_BOX_SHARE * area.width * area.height:
        margin = OTHER_MARGIN_CELLS * area.width / FINE_CELLS
        return host.within([Box(max(area.x_min, box.x_min - margin), max(area.y_min, box.y_min - margin),
                                min(area.x_max, box.x_max + margin), min(area.y_max, box.y_max + margin))])
    return rest.outline()


def cut_out(record, fonts, glyph_of):
    """(glyph, host) of a part cut out of the best of its hosts; None when
    no host's glyph is in the fonts or no cut holds ink. glyph_of(code)
    gives a component's own outline, or None."""
    options = []
    for host in record.hosts:
        tree = formula_tree(host.kind, host.sequence)
        leaves = _leaves(tree)
        for cost, path in places(tree, record.code):
            options.append(((cost, not host.standard, leaves, host.character), host, path))
    options.sort(key=lambda option: option[0])
    for _, host, path in options[:HOSTS_TRIED]:
        found = fonts.find(host.character)
        if found is None or found[0].is_empty():
            continue
        part = cut(path, found[0], glyph_of)
        if not part.is_empty():
            return part.fitted(GLYPH_BOX, LARGEST_SCALE), host
    return None


def _leaves(node):
    return 1 if node.kind == 0 else sum(_leaves(child) for child in node.children)
