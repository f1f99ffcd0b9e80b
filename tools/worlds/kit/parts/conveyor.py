"""A conveyor: a closed loop of chain links wrapped round two to four gears, driven by the gears it
rides on.

    gears = [gear(world, 10, (-1, 0), 0.2, motor=(40, -2, True)), gear(world, 22, (1, 0), 0.2)]
    conveyor(world, gears, list(range(52, 68)), width=0.04)

The links are the level's own ids, in order along the loop; the joints between them are hidden.
The links are all one length and close the loop exactly; a link lying across a gear rests the
middle of its inner face on the gear's outline (its teeth tips), so the loop sits taut on the gears
without cutting into them. The links share a negative collision group and pass through each other,
while the gears and the ball strike them. Between gears far apart the runs sag a little, as a
chain does.
"""

import math

from ..fixtures import Polygon
from ..numbers import num
from ..shapes import box

OWNER = "the conveyor"
# Rounds of fitting the links round the gears; each shrinks the error several times over.
WRAP_ROUNDS = 8
SEARCH_STEPS = 40


def _outer(g):
    return g.radius + g.height / 2


class Loop:
    """The belt line round circles given counter-clockwise: straight runs along the outer tangents
    and arcs round each circle, measured by length from the first run's start."""

    def __init__(self, world, circles, first):
        self.circles = circles
        count = len(circles)
        # The normal angle of each outer tangent from circle k to circle k + 1, to the right of
        # the travel.
        normals = []
        for k in range(count):
            (c1, r1), (c2, r2) = circles[k], circles[(k + 1) % count]
            dx, dy = c2[0] - c1[0], c2[1] - c1[1]
            distance = math.hypot(dx, dy)
            if distance <= abs(r1 - r2):
                raise world.error("body", first, "one of the conveyor's gears lies inside the "
                                  "loop of another")
            normals.append(math.atan2(dy, dx) - math.acos((r1 - r2) / distance))
        self.pieces = []
        turned = 0
        for k in range(count):
            (c1, r1), (c2, r2) = circles[k], circles[(k + 1) % count]
            n = normals[k]
            start = (c1[0] + r1 * math.cos(n), c1[1] + r1 * math.sin(n))
            end = (c2[0] + r2 * math.cos(n), c2[1] + r2 * math.sin(n))
            self.pieces.append(("run", start, end))
            leave = normals[(k + 1) % count]
            sweep = (leave - n) % (2 * math.pi)
            turned += sweep
            self.pieces.append(("arc", c2, r2, n, sweep))
        if count > 2 and abs(turned - 2 * math.pi) > 1e-6:
            raise world.error("body", first, "the conveyor's gears must go counter-clockwise "
                              "round a convex loop")
        self.lengths = [self._length(p) for p in self.pieces]
        self.length = sum(self.lengths)

    @staticmethod
    def _length(piece):
        if piece[0] == "run":
            return math.dist(piece[1], piece[2])
        return piece[2] * piece[4]

    def point(self, s):
        s %= self.length
        for piece, length in zip(self.pieces, self.lengths):
            if s <= length or piece is self.pieces[-1]:
                if piece[0] == "run":
                    t = s / length if length else 0
                    (x0, y0), (x1, y1) = piece[1], piece[2]
                    return (x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
                _, centre, radius, start, _ = piece
                a = start + s / radius
                return (centre[0] + radius * math.cos(a), centre[1] + radius * math.sin(a))
            s -= length
        raise AssertionError("unreachable")

    def _next(self, s, chord):
        """The first length past `s` whose point is `chord` away from the point at `s`."""
        here = self.point(s)
        low, high = s, s + chord
        while math.dist(self.point(high), here) < chord:
            low, high = high, high + chord
        for _ in range(SEARCH_STEPS):
            middle = (low + high) / 2
            if math.dist(self.point(middle), here) < chord:
                low = middle
            else:
                high = middle
        return high

    def _reach(self, chord, count):
        s = 0
        for _ in range(count):
            s = self._next(s, chord)
        return s

    def joints(self, count):
        """`count` points along the loop, all one chord apart, the last as far from the first."""
        low, high = self.length / count / 2, self.length / count
        for _ in range(SEARCH_STEPS):
            middle = (low + high) / 2
            if self._reach(middle, count) < self.length:
                low = middle
            else:
                high = middle
        chord = (low + high) / 2
        points, s = [], 0
        for _ in range(count):
            points.append(self.point(s))
            s = self._next(s, chord)
        return points, chord


def _wrap(world, gears, count, width, first):
    """The joint points and the link length. A straight link cuts inside the circle its ends sit
    on, so the ends ride on circles wide enough that each link's inner face, at its middle, just
    clears its gear's outline."""
    link = 0
    for _ in range(WRAP_ROUNDS):
        half = (link / 3 if width is None else width) / 2
        circles = [(g.at, math.hypot(_outer(g) + half, link / 2)) for g in gears]
        points, link = Loop(world, circles, first).joints(count)
    return points, link


def conveyor(world, gears, links, width=None, density=2, friction=0.8, group=-1):
    """A closed chain of the link bodies `links` round the `Gear`s `gears` (two to four, in
    counter-clockwise order round the loop), each link `width` thick (a third of its length by
    default). Returns the link length and the hidden joint ids, one after each link."""
    first = links[0] if links else "?"
    if not 2 <= len(gears) <= 4:
        raise world.error("body", first, f"a conveyor runs round two to four gears, not "
                          f"{len(gears)}")
    if len(links) < 2 * len(gears) + 2:
        raise world.error("body", first, f"a conveyor round {len(gears)} gears needs at least "
                          f"{2 * len(gears) + 2} links, not {len(links)}")
    if len(set(links)) != len(links):
        raise world.error("body", first, "a conveyor names one of its links twice")
    if width is not None and width <= 0:
        raise world.error("body", first, f"a conveyor link's width {num(width)} must be positive")
    points, link = _wrap(world, gears, len(links), width, first)
    width = link / 3 if width is None else width
    if width >= link:
        raise world.error("body", first, f"a conveyor link {num(round(link, 4))} long cannot be "
                          f"{num(width)} wide")
    shape = Polygon(box(0, 0, link / 2, width / 2), density=density, friction=friction,
                    group=group)
    for k, bid in enumerate(links):
        (x0, y0), (x1, y1) = points[k], points[(k + 1) % len(points)]
        world.body(bid, "dynamic", (x0 + x1) / 2, (y0 + y1) / 2, [shape],
                   angle=math.atan2(y1 - y0, x1 - x0))
    joints = []
    for k, bid in enumerate(links):
        after = links[(k + 1) % len(links)]
        joints.append(world.revolute(world.hidden_joint(OWNER), bid, after, (link / 2, 0),
                                     (-link / 2, 0), owner=OWNER))
    return link, joints
