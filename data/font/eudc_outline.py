"""Glyph outlines as TrueType draws them: closed contours of quadratic
points, each point (x, y, on_curve), in font units with y upwards, filled by
the non-zero winding rule.

Besides moving and scaling, an outline can be cut to a region (a list of
rectangles): contours inside the region are kept as they are, contours that
cross its edge are flattened to polygons and clipped. ink_across measures how
much of the glyph a straight line crosses, which places the cut between two
parts of a character where the fewest strokes are.
"""

from dataclasses import dataclass, field

# Points per quadratic segment when a curve is flattened for clipping.
CURVE_STEPS = 6


@dataclass(frozen=True)
class Box:
    x_min: float
    y_min: float
    x_max: float
    y_max: float

    @property
    def width(self):
        return self.x_max - self.x_min

    @property
    def height(self):
        return self.y_max - self.y_min

    def contains(self, other, margin=0.0):
        return (other.x_min >= self.x_min - margin and other.x_max <= self.x_max + margin
                and other.y_min >= self.y_min - margin and other.y_max <= self.y_max + margin)

    def overlaps(self, other):
        return (other.x_min < self.x_max and other.x_max > self.x_min
                and other.y_min < self.y_max and other.y_max > self.y_min)


@dataclass
class Outline:
    contours: list = field(default_factory=list)  # [[(x, y, on_curve), ...], ...]

    def is_empty(self):
        return not any(self.contours)

    def bounds(self):
        points = [p for contour in self.contours for p in contour]
        if not points:
            return None
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        return Box(min(xs), min(ys), max(xs), max(ys))

    def transformed(self, scale_x, scale_y, dx, dy):
        """Each point (x, y) becomes (x * scale_x + dx, y * scale_y + dy); a
        mirror (one negative scale) reverses the contours to keep their turn."""
        mirrored = (scale_x < 0) != (scale_y < 0)
        contours = []
        for contour in self.contours:
            moved = [(x * scale_x + dx, y * scale_y + dy, on) for x, y, on in contour]
            contours.append(_reversed(moved) if mirrored else moved)
        return Outline(contours)

    def fitted(self, box, largest_scale):
        """The outline scaled evenly to fit `box`, at most by largest_scale,
        and centred in it."""
        own = self.bounds()
        if own is None:
            return Outline()
        scale = min(box.width / max(own.width, 1), box.height / max(own.height, 1), largest_scale)
        dx = (box.x_min + box.x_max) / 2 - (own.x_min + own.x_max) / 2 * scale
        dy = (box.y_min + box.y_max) / 2 - (own.y_min + own.y_max) / 2 * scale
        return self.transformed(scale, scale, dx, dy)

    def rounded(self):
        return Outline([[(round(x), round(y), on) for x, y, on in contour] for contour in self.contours])

    def within(self, region):
        """The part of the outline inside a region (a list of non-overlapping
        boxes)."""
        kept = []
        for contour in self.contours:
            box = Outline([contour]).bounds()
            if any(area.contains(box, margin=1.0) for area in region):
                kept.append(contour)
                continue
            polygon = None
            for area in region:
                if not area.overlaps(box):
                    continue
                polygon = polygon or _flattened(contour)
                clipped = _clipped(polygon, area)
                if len(clipped) >= 3 and abs(_area(clipped)) > 1.0:
                    kept.append([(x, y, True) for x, y in clipped])
        return Outline(kept)

    def polygons(self):
        """The contours flattened, computed once (the outline is not changed
        in place)."""
        if not hasattr(self, "_polygons"):
            self._polygons = [_flattened(contour) for contour in self.contours]
        return self._polygons

    def spans(self, position, vertical):
        """The filled stretches (low, high) of the line x = position
        (vertical) or y = position (horizontal), by the non-zero rule."""
        crossings = []  # (place along the line, winding change)
        for polygon in self.polygons():
            for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
                a0, a1, b0, b1 = (x0, x1, y0, y1) if vertical else (y0, y1, x0, x1)
                if (a0 <= position < a1) or (a1 <= position < a0):
                    t = (position - a0) / (a1 - a0)
                    crossings.append((b0 + t * (b1 - b0), 1 if a1 > a0 else -1))
        crossings.sort()
        stretches = []
        winding = 0
        for place, change in crossings:
            before = winding
            winding += change
            if before == 0 and winding != 0:
                start = place
            elif before != 0 and winding == 0:
                stretches.append((start, place))
        return stretches

    def ink_across(self, position, vertical, low, high):
        """Length of the filled part of the line x = position (vertical) or
        y = position (horizontal), between low and high along the line."""
        return sum(max(0.0, min(b, high) - max(a, low)) for a, b in self.spans(position, vertical))


def _reversed(contour):
    # Reversing a TrueType contour keeps every point's on/off role.
    return [contour[0]] + contour[:0:-1]


def _flattened(contour):
    """The contour as a polygon: quadratic segments replaced by short lines."""
    points = list(contour)
    if not points:
        return []
    # Start on an on-curve point, adding the implied one between two off-curve points.
    start = next((i for i, p in enumerate(points) if p[2]), None)
    if start is None:
        a, b = points[0], points[1 % len(points)]
        points.insert(0, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, True))
        start = 0
    points = points[start:] + points[:start]
    polygon = [(points[0][0], points[0][1])]
    current = points[0]
    control = None
    for point in points[1:] + points[:1]:
        if point[2]:
            if control is None:
                polygon.append((point[0], point[1]))
            else:
                polygon.extend(_curve(current, control, point))
            current, control = point, None
        elif control is None:
            control = point
        else:
            middle = ((control[0] + point[0]) / 2, (control[1] + point[1]) / 2, True)
            polygon.extend(_curve(current, control, middle))
            current, control = middle, point
    return polygon[:-1] if len(polygon) > 1 and polygon[-1] == polygon[0] else polygon


def _curve(start, control, end):
    points = []
    for step in range(1, CURVE_STEPS + 1):
        t = step / CURVE_STEPS
        u = 1 - t
        points.append((u * u * start[0] + 2 * u * t * control[0] + t * t * end[0],
                       u * u * start[1] + 2 * u * t * control[1] + t * t * end[1]))
    return points


def _clipped(polygon, box):
    """Sutherland-Hodgman clipping of a polygon to a box; the result keeps the
    polygon's turn."""
    edges = (
        (lambda p: p[0] >= box.x_min, lambda p, q: _at_x(p, q, box.x_min)),
        (lambda p: p[0] <= box.x_max, lambda p, q: _at_x(p, q, box.x_max)),
        (lambda p: p[1] >= box.y_min, lambda p, q: _at_y(p, q, box.y_min)),
        (lambda p: p[1] <= box.y_max, lambda p, q: _at_y(p, q, box.y_max)),
    )
    result = polygon
    for inside, cross in edges:
        if not result:
            break
        points, result = result, []
        for current, following in zip(points, points[1:] + points[:1]):
            if inside(current):
                result.append(current)
                if not inside(following):
                    result.append(cross(current, following))
            elif inside(following):
                result.append(cross(current, following))
    return result


def _at_x(p, q, x):
    t = (x - p[0]) / (q[0] - p[0])
    return (x, p[1] + t * (q[1] - p[1]))


def _at_y(p, q, y):
    t = (y - p[1]) / (q[1] - p[1])
    return (p[0] + t * (q[0] - p[0]), y)


def _area(polygon):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1])) / 2
