"""A slider: a block on a prismatic joint that the player drags between its two ends; the game's
slider object (plain or sticky) pulls it along the joint."""

import math

from ..fixtures import Polygon
from ..shapes import box


def slider(world, bid, ground, centre, half_size, axis, limits, density=1, friction=0.4):
    """A dynamic block of `half_size` (half width, half height) at `centre`, on a prismatic joint
    to the `ground` body (static, at the origin) along the unit vector `axis`, with a hidden
    joint id (the object finds the body's first prismatic joint). `limits` (lower, upper) are
    metres from `centre` along the axis and hold 0. Returns the joint id."""
    length = math.hypot(*axis)
    if abs(length - 1) > 1e-9:
        raise world.error("body", bid, f"a slider's axis ({axis[0]}, {axis[1]}) must be 1 long, "
                          f"not {length:g}")
    lower, upper = limits
    if not lower <= 0 <= upper or lower == upper:
        raise world.error("body", bid, f"a slider's limits {lower} and {upper} must hold its "
                          "start 0 and differ")
    world.body(bid, "dynamic", *centre, [Polygon(box(0, 0, *half_size), density=density,
                                                 friction=friction)])
    jid = world.hidden_joint(f"slider {bid}")
    world.prismatic(jid, ground, bid, centre, (0, 0), axis, limits=(lower, upper, True),
                    owner=f"slider {bid}")
    return jid
