"""Frozen glass: a dynamic piece that the game's frozen object holds inactive where the map puts
it, until a tap thaws it; it then falls and rolls with the rest, and returns frozen later.

    frozen_glass(world, 22, (0.3, 0.6), [box(0, 0, 0.15, 0.04)], hitmask=(16, (0.25, 0.12)))

The piece is written active: the object makes it inactive when the level is built. `reset` is the
object's key: a piece that waits for no inactive body (false, levels 32 to 34) is refused in a
world with another inactive body (see load_state).
"""

from ..fixtures import Polygon
from .load_state import note_frozen_piece
from .sensor import sensor


def frozen_glass(world, bid, at, outlines, angle=None, reset=False, hitmask=None, density=1,
                 friction=0.3, restitution=0.1):
    """The piece `bid` at `at`, one convex polygon fixture per outline of `outlines` (in the
    piece's frame, turned by `angle`). `hitmask` is (id, half size) of a sensor centred on the
    piece that also counts as a tap on it. Returns the piece's id."""
    if not outlines:
        raise world.error("body", bid, "a frozen piece needs at least one outline")
    note_frozen_piece(world, bid, reset)
    glass = dict(density=density, friction=friction, restitution=restitution)
    world.body(bid, "dynamic", at[0], at[1], [Polygon(o, **glass) for o in outlines],
               angle=angle)
    if hitmask is not None:
        sensor(world, hitmask[0], at, hitmask[1], angle=angle)
    return bid
