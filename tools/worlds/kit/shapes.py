"""Point lists for fixtures and meshes. Every polygon comes out counter-clockwise."""

import math


def signed_area(points):
    return sum(points[i][0] * points[(i + 1) % len(points)][1] -
               points[(i + 1) % len(points)][0] * points[i][1]
               for i in range(len(points))) / 2


def ccw(points):
    points = list(points)
    return points if signed_area(points) > 0 else list(reversed(points))


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def box(cx, cy, hw, hh):
    """A rectangle by its middle and half sizes."""
    return rect(cx - hw, cy - hh, cx + hw, cy + hh)


def rounded_rect(cx, cy, w, h, c):
    """An octagon: a rectangle with its corners cut by c."""
    x0, x1, y0, y1 = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
    return [(x0 + c, y0), (x1 - c, y0), (x1, y0 + c), (x1, y1 - c),
            (x1 - c, y1), (x0 + c, y1), (x0, y1 - c), (x0, y0 + c)]


def mirror(points):
    """The mirror image across the y axis, still counter-clockwise."""
    return [(-x, y) for x, y in reversed(points)]


def seg(x1, y1, x2, y2, t=0.06):
    """A quad of thickness t whose upper face runs from (x1, y1) to (x2, y2)."""
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy)
    nx, ny = dy / n * t, -dx / n * t
    if ny > 0:
        nx, ny = -nx, -ny
    return ccw([(x1, y1), (x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2, y2)])


def path(points, t=0.06):
    """A quad under each leg of a polyline."""
    return [seg(*points[i], *points[i + 1], t) for i in range(len(points) - 1)]


def arc(cx, cy, r, a0, a1, t, steps):
    """Quads along an arc from a0 to a1 degrees whose inner face has radius r."""
    quads = []
    for i in range(steps):
        u0 = math.radians(a0 + (a1 - a0) * i / steps)
        u1 = math.radians(a0 + (a1 - a0) * (i + 1) / steps)
        quads.append(ccw([(cx + r * math.cos(u0), cy + r * math.sin(u0)),
                          (cx + (r + t) * math.cos(u0), cy + (r + t) * math.sin(u0)),
                          (cx + (r + t) * math.cos(u1), cy + (r + t) * math.sin(u1)),
                          (cx + r * math.cos(u1), cy + r * math.sin(u1))]))
    return quads


def hull(points):
    """The convex hull, counter-clockwise, without points on its edges."""
    pts = sorted(set(map(tuple, points)))
    if len(pts) < 3:
        return pts

    def half(seq):
        out = []
        for p in seq:
            while len(out) >= 2 and ((out[-1][0] - out[-2][0]) * (p[1] - out[-2][1]) -
                                     (out[-1][1] - out[-2][1]) * (p[0] - out[-2][0])) <= 0:
                out.pop()
            out.append(p)
        return out[:-1]

    return half(pts) + half(reversed(pts))
