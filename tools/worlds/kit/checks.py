"""What Box2D 2.4.1 would abort on or simulate badly, refused before a world file is written.

Each check raises a WorldError whose message says what is wrong; the world puts the body or joint
id in front of it.
"""

import math

from .errors import WorldError
from .shapes import signed_area

MAX_POLYGON_VERTICES = 8   # b2_maxPolygonVertices
LINEAR_SLOP = 0.005        # b2_linearSlop: chain and edge points closer than this assert
WELD_DISTANCE = 0.0025     # polygon vertices closer than half the slop are welded into one
MIN_AREA = 1e-5            # a sliver below this has no usable mass or contact normal


def polygon(points):
    count = len(points)
    if not 3 <= count <= MAX_POLYGON_VERTICES:
        raise WorldError(f"a polygon needs 3 to {MAX_POLYGON_VERTICES} vertices, not {count}")
    for i in range(count):
        a, b = points[i], points[(i + 1) % count]
        if math.dist(a, b) < WELD_DISTANCE:
            raise WorldError(f"polygon vertices {i + 1} and {(i + 1) % count + 1} are closer than "
                             f"{WELD_DISTANCE} m")
    turns = [_cross(points[i - 1], points[i], points[(i + 1) % count]) for i in range(count)]
    if all(t < 0 for t in turns):
        raise WorldError("the polygon runs clockwise; its vertices must run counter-clockwise")
    if any(t <= 0 for t in turns):
        raise WorldError("the polygon is not convex (or has three vertices in a line)")
    if signed_area(points) < MIN_AREA:
        raise WorldError(f"the polygon's area is below {MIN_AREA} m²")


def chain(points, loop):
    least = 3 if loop else 2
    if len(points) < least:
        raise WorldError(f"a {'loop ' if loop else ''}chain needs at least {least} points")
    legs = len(points) if loop else len(points) - 1
    for i in range(legs):
        if math.dist(points[i], points[(i + 1) % len(points)]) < LINEAR_SLOP:
            raise WorldError(f"chain points {i + 1} and {(i + 1) % len(points) + 1} are closer "
                             f"than {LINEAR_SLOP} m")


def edge(a, b):
    if math.dist(a, b) < LINEAR_SLOP:
        raise WorldError(f"the edge is shorter than {LINEAR_SLOP} m")


def circle(radius):
    if not radius > 0:
        raise WorldError(f"a circle's radius must be above 0, not {radius}")


def limits(lower, upper):
    if lower > upper:
        raise WorldError(f"the lower limit {lower} is above the upper limit {upper}")


def gear_target(ident, kind):
    if kind is None:
        raise WorldError(f"the gear names joint {ident}, which is not written before it")
    if kind not in ("revolute", "prismatic"):
        raise WorldError(f"the gear names joint {ident}, a {kind} joint; a gear links only "
                         "revolute and prismatic joints")


def _cross(a, b, c):
    return (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])
