"""Glyphs for components that no character writes, cut out of a character
they are a part of.

The host character's formula (連接符號 and 部件序, as the glyph database
stores it) is read as a tree: joins side by side (kind 1) and stacked
(kind 2) split their box into slices, each cut where a line crosses the
least ink near the even split; a repeat symbol splits its box into its
cells; an enclosing join (kind 3) gives its second part an inner box on the
sides where the first part's strokes run, and the first part the rest. The
host's glyph, cut to the component's boxes, is scaled to the component's
own glyph.

Of the hosts of a component, the one with the clearest cut is used: the
fewest enclosing steps, then a standard character, then the simplest
formula.
"""

from dataclasses import dataclass

from eudc_outline import Box
from eudc_symbols import BOTTOM, LAYOUTS, LEFT, RIGHT, TOP

SIDE_BY_SIDE, STACKED, ENCLOSING = 0xF6A4, 0xF6A3, 0xF6A5
JOIN_KINDS = {SIDE_BY_SIDE: 1, STACKED: 2, ENCLOSING: 3}
OPENING, CLOSING = 0xF6AE, 0xF6AF
# Costs of the steps from a formula to one of its components.
SLICE_COST, ENCLOSING_COST, OVERLAP_COST = 1, 4, 10
# The box a component's glyph fills, and how much a cut-out part may grow.
GLYPH_BOX = Box(LEFT, BOTTOM, RIGHT, TOP)
LARGEST_SCALE = 1.6
# Hosts tried per component, simplest formulas of standard characters first.
HOSTS_TRIED = 16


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


def _inner_box(outline, box):
    """The box of the enclosed part: pulled in from each side along which the
    glyph has a long stroke."""
    shrink = {}
    for side in ("left", "right", "bottom", "top"):
        vertical = side in ("left", "right")
        low, high = (box.x_min, box.x_max) if vertical else (box.y_min, box.y_max)
        place = low + (high - low) * 0.1 if side in ("left", "bottom") else high - (high - low) * 0.1
        across = (box.y_min, box.y_max) if vertical else (box.x_min, box.x_max)
        covered = outline.ink_across(place, vertical, *across) / max(across[1] - across[0], 1)
        shrink[side] = 0.35 if covered > 0.35 else 0.05
    return Box(box.x_min + box.width * shrink["left"], box.y_min + box.height * shrink["bottom"],
               box.x_max - box.width * shrink["right"], box.y_max - box.height * shrink["top"])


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


def regions(tree, outline, box, code):
    """(cost, region) for each place of component `code` in the tree."""
    found = []

    def visit(node, region, cost):
        if node.kind == 0:
            if node.code == code:
                found.append((cost, region))
            return
        area = region[0]  # joins and repeats split single boxes only
        if node.kind == -1:
            visit(node.children[0], [_repeat_cells(node.code, area)], cost + SLICE_COST)
        elif node.kind in (1, 2):
            for child, part in zip(node.children, _slices(outline, area, len(node.children), node.kind == 1)):
                visit(child, [part], cost + SLICE_COST)
        elif len(node.children) == 2:
            inner = _inner_box(outline, area)
            visit(node.children[0], _around(area, inner), cost + ENCLOSING_COST)
            visit(node.children[1], [inner], cost + ENCLOSING_COST)
        else:
            for child in node.children:
                visit(child, [area], cost + OVERLAP_COST)

    visit(tree, [box], 0)
    return found


def cut_out(record, fonts):
    """The glyph of a part cut out of its best host; None when no host's
    glyph is in the fonts or no cut holds ink."""
    candidates = []
    for host in record.hosts:
        tree = formula_tree(host.kind, host.sequence)
        candidates.append((_leaves(tree), host, tree))
    best = None
    ordered = sorted(candidates, key=lambda c: (not c[1].standard, c[0], c[1].character))
    for leaves, host, tree in ordered[:HOSTS_TRIED]:
        found = fonts.find(host.character)
        if found is None:
            continue
        outline = found[0]
        bounds = outline.bounds()
        if bounds is None:
            continue
        for cost, region in regions(tree, outline, bounds, record.code):
            key = (cost, not host.standard, leaves)
            if best is not None and key >= best[0]:
                continue
            part = outline.within(region)
            if not part.is_empty():
                best = (key, part, host)
    if best is None:
        return None
    return best[1].fitted(GLYPH_BOX, LARGEST_SCALE), best[2]


def _leaves(node):
    return 1 if node.kind == 0 else sum(_leaves(child) for child in node.children)
