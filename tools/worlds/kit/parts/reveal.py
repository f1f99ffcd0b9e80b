"""The reveal polygon: one convex polygon over a secret route, drawn filled black until the
route is found."""

from ..errors import WorldError
from ..fixtures import Polygon
from ..shapes import hull

REVEAL = 1001
SECOND_REVEAL = 1002


def reveal(world, route, bid=REVEAL):
    """A static body with exactly one polygon fixture, the hull of the `route` points, which
    collides with nothing."""
    outline = hull(route)
    if len(outline) > 8:
        raise WorldError(f"{world.file}: body {bid}: the reveal polygon over the route needs "
                         f"{len(outline)} vertices; one polygon takes at most 8: fewer or "
                         "farther route points")
    world.body(bid, "static", 0, 0, [Polygon(outline, mask=0)])
    return bid
