"""A piston: a head on a motor joint that the game's oscillator object drives back and forth
between the joint's limits, with a rod behind it that slides through the machine without
touching it.

    piston(world, 14, joint=3, ground=1, centre=(0.2, 0.9), half_size=(0.1, 0.06),
           axis=(0, -1), travel=0.3)
    piston(world, 5, joint=1, ground=1, centre=(1, 0), half_size=(0.3, 0.05), axis=(1, 0),
           travel=0.6, pivot=(0.6, 0))

On a prismatic joint (no `pivot`) the head strikes along `axis` from where it is drawn, at
most `travel` metres. With a `pivot` it swings about that world point on a revolute joint, at
most `travel` radians, counter-clockwise when `axis` points to the left of the arm. The joint is
the level's own id, since the oscillator and the joint sounds name it; the motor is the
oscillator's to set.
"""

import math

from ..fixtures import Polygon
from ..numbers import num
from ..shapes import box


def _check(world, bid, half_size, axis, travel, rod):
    length = math.hypot(*axis)
    if abs(length - 1) > 1e-9:
        raise world.error("body", bid, f"a piston's axis ({num(axis[0])}, {num(axis[1])}) must "
                          f"be 1 long, not {length:g}")
    if travel <= 0:
        raise world.error("body", bid, f"a piston's travel {num(travel)} must be above 0")
    if min(half_size) <= 0 or rod < 0:
        raise world.error("body", bid, "a piston's head must have a positive size and its rod a "
                          "length of 0 or more")


def piston(world, bid, joint, ground, centre, half_size, axis, travel, rod=0.3, rod_width=0.05,
           pivot=None, density=2, friction=0.3):
    """A dynamic head of `half_size` (half across the axis, half along it) at `centre`, turned
    so that it strikes along the unit vector `axis`, and a rod `rod` metres long behind it that
    collides with nothing. The joint `joint` ties it to the `ground` body (static, at the
    origin). Returns the joint id."""
    _check(world, bid, half_size, axis, travel, rod)
    angle = math.atan2(axis[1], axis[0]) - math.pi / 2
    across, along = half_size
    fixtures = [Polygon(box(0, 0, across, along), density=density, friction=friction)]
    if rod > 0:
        fixtures.append(Polygon(box(0, -along - rod / 2, rod_width / 2, rod / 2), density=density,
                                mask=0))
    world.body(bid, "dynamic", *centre, fixtures, angle=angle)
    if pivot is None:
        world.prismatic(joint, ground, bid, centre, (0, 0), axis, limits=(0, travel, True),
                        angle=angle)
        return joint
    arm = (centre[0] - pivot[0], centre[1] - pivot[1])
    if math.hypot(*arm) < 1e-9:
        raise world.error("body", bid, "a swinging piston's pivot must lie away from its head")
    turn = arm[0] * axis[1] - arm[1] * axis[0]
    limits = (0, travel, True) if turn > 0 else (-travel, 0, True)
    local = _to_frame(pivot, centre, angle)
    world.revolute(joint, ground, bid, pivot, local, limits=limits, angle=angle)
    return joint


def _to_frame(point, origin, angle):
    dx, dy = point[0] - origin[0], point[1] - origin[1]
    c, s = math.cos(angle), math.sin(angle)
    return (dx * c + dy * s, -dx * s + dy * c)
