"""A sensor body: the touch area of a trigger or a hit mask."""

from ..fixtures import Polygon
from ..shapes import box


def sensor(world, bid, centre, half_size, angle=None):
    """A static body at `centre` with one sensor box of `half_size` (half width, half height)."""
    world.body(bid, "static", *centre, [Polygon(box(0, 0, *half_size), sensor=True)],
               angle=angle)
    return bid
