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
