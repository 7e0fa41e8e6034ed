"""Glyphs as grids of filled cells over a box, for the cuts that no straight
line makes: a part overlapping or enclosed by another is the host's ink less
the other part's ink, and the grid left over is drawn back as rectangles.

A cell is filled when its centre lies inside the outline; rows run from the
box's top down, columns from its left.
"""

from eudc_outline import Box, Outline


class Raster:
    def __init__(self, box, size, cells=None):
        self.box = box
        self.size = size
        self.cells = cells if cells is not None else [[False] * size for _ in range(size)]

    @classmethod
    def of(cls, outline, box, size):
        raster = cls(box, size)
        for row in range(size):
            y = box.y_max - (row + 0.5) * box.height / size
            for low, high in outline.spans(y, vertical=False):
                first = max(0, int((low - box.x_min) / box.width * size + 0.5))
                last = min(size, int((high - box.x_min) / box.width * size + 0.5))
                for column in range(first, last):
                    raster.cells[row][column] = True
        return raster

    def count(self):
        return sum(sum(row) for row in self.cells)

    def filled_bounds(self):
        """The box of the filled cells, or None."""
        rows = [r for r in range(self.size) if any(self.cells[r])]
        columns = [c for c in range(self.size) if any(row[c] for row in self.cells)]
        if not rows:
            return None
        width = self.box.width / self.size
        height = self.box.height / self.size
        return Box(self.box.x_min + columns[0] * width, self.box.y_max - (rows[-1] + 1) * height,
                   self.box.x_min + (columns[-1] + 1) * width, self.box.y_max - rows[0] * height)

    def inside(self, box):
        """Only the filled cells whose centres lie in the box."""
        n = self.size
        width = self.box.width / n
        height = self.box.height / n
        cells = [[filled and box.x_min <= self.box.x_min + (c + 0.5) * width <= box.x_max
                  and box.y_min <= self.box.y_max - (r + 0.5) * height <= box.y_max
                  for c, filled in enumerate(row)] for r, row in enumerate(self.cells)]
        return Raster(self.box, n, cells)

    def grown(self, steps):
        """Every filled cell spread `steps` cells in each direction."""
        n = self.size
        cells = [[False] * n for _ in range(n)]
        for row in range(n):
            for column in range(n):
                if self.cells[row][column]:
                    for r in range(max(0, row - steps), min(n, row + steps + 1)):
                        for c in range(max(0, column - steps), min(n, column + steps + 1)):
                            cells[r][c] = True
        return Raster(self.box, n, cells)

    def without(self, other):
        cells = [[a and not b for a, b in zip(mine, theirs)] for mine, theirs in zip(self.cells, other.cells)]
        return Raster(self.box, self.size, cells)

    def without_specks(self, share):
        """Drops groups of touching cells smaller than `share` of all the
        filled cells."""
        n = self.size
        total = self.count()
        seen = [[False] * n for _ in range(n)]
        cells = [[False] * n for _ in range(n)]
        for row in range(n):
            for column in range(n):
                if not self.cells[row][column] or seen[row][column]:
                    continue
                group, stack = [], [(row, column)]
                seen[row][column] = True
                while stack:
                    r, c = stack.pop()
                    group.append((r, c))
                    for nr, nc in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)):
                        if 0 <= nr < n and 0 <= nc < n and self.cells[nr][nc] and not seen[nr][nc]:
                            seen[nr][nc] = True
                            stack.append((nr, nc))
                if len(group) >= share * total:
                    for r, c in group:
                        cells[r][c] = True
        return Raster(self.box, n, cells)

    def outline(self):
        """The filled cells as rectangles: each row's runs, a run continued
        down while the rows below repeat it."""
        n = self.size
        width = self.box.width / n
        height = self.box.height / n
        open_runs = {}  # (first, last) -> top row
        contours = []

        def close(run, top, bottom):
            x0 = self.box.x_min + run[0] * width
            x1 = self.box.x_min + run[1] * width
            y1 = self.box.y_max - top * height
            y0 = self.box.y_max - bottom * height
            contours.append([(x0, y0, True), (x0, y1, True), (x1, y1, True), (x1, y0, True)])

        for row in range(n + 1):
            runs = set(_runs(self.cells[row])) if row < n else set()
            for run in list(open_runs):
                if run not in runs:
                    close(run, open_runs.pop(run), row)
            for run in runs:
                open_runs.setdefault(run, row)
        return Outline(contours)


def _runs(cells):
    runs, start = [], None
    for column, filled in enumerate(cells + [False]):
        if filled and start is None:
            start = column
        elif not filled and start is not None:
            runs.append((start, column))
            start = None
    return runs


def placed(outline, box):
    """The outline stretched onto a box (its own bounds onto the box)."""
    own = outline.bounds()
    scale_x = box.width / max(own.width, 1)
    scale_y = box.height / max(own.height, 1)
    return outline.transformed(scale_x, scale_y, box.x_min - own.x_min * scale_x, box.y_min - own.y_min * scale_y)


def inner_boxes(area):
    """Where an enclosed part may sit in an area: boxes of 35 % to 75 % of
    each side, against each corner, each side's middle, or the centre."""
    shares = (0.35, 0.45, 0.55, 0.65, 0.75)
    boxes = []
    for width_share in shares:
        for height_share in shares:
            w, h = area.width * width_share, area.height * height_share
            for x in (area.x_min, area.x_min + (area.width - w) / 2, area.x_max - w):
                for y in (area.y_min, area.y_min + (area.height - h) / 2, area.y_max - h):
                    boxes.append(Box(x, y, x + w, y + h))
    return boxes
