"""The ground a machine stands on, and the supports that carry its raised parts down to it."""

from dataclasses import dataclass

from ..errors import WorldError
from ..fixtures import Polygon
from ..shapes import rect


@dataclass
class Support:
    """A column under the point (x, top) of a raised part, `width` wide."""
    x: float
    top: float
    width: float = 0.06


def ground(world, bid, floor, supports=(), bottom=-2.5, left=-3.0, right=3.0, **fields):
    """A static body: the floor band from `bottom` to `floor` across the screen and a column from
    the floor up to each support's top, so that nothing stands in the air. `fields` go to every
    fixture."""
    fixtures = [Polygon(rect(left, bottom, right, floor), **fields)]
    for number, s in enumerate(supports, 1):
        if s.top <= floor:
            raise WorldError(f"{world.file}: body {bid}: support {number} at x = {s.x} has its "
                             f"top {s.top} at or below the floor {floor}")
        if not left + s.width / 2 <= s.x <= right - s.width / 2:
            raise WorldError(f"{world.file}: body {bid}: support {number} at x = {s.x} stands "
                             f"beyond the floor from {left} to {right}")
        fixtures.append(Polygon(rect(s.x - s.width / 2, floor, s.x + s.width / 2, s.top),
                                **fields))
    world.body(bid, "static", 0, 0, fixtures)
    return bid


def face(track, x):
    """The height of a track's running face above x; `track` is its points from left to right."""
    for (x0, y0), (x1, y1) in zip(track, track[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    raise ValueError(f"x = {x} lies beyond the track")


def column(track, x, width=0.06):
    """A support whose top ends inside the track, 2 cm below its running face, so that the
    column's corners raise no bump under a rolling ball."""
    return Support(x, min(face(track, x - width / 2), face(track, x + width / 2)) - 0.02, width)
