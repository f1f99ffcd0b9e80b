"""A crank linkage: a wheel on a motor joint to a hidden anchor, and for each platform a
connecting rod from a pin on the wheel to the platform, which slides along its axis on a hidden
prismatic joint. As the wheel turns, each platform runs back and forth by twice the pin's radius
and reverses by itself; two platforms on pins half a turn apart make a crank pair.

    crank(world, 13, 7, (0, -0.5), 0.2, [Platform(16, (-0.8, 0), phase=0),
                                          Platform(20, (0.8, 0), phase=math.pi)],
          speed=1.5)

A platform's `at` is its centre with the wheel at its start (`angle`); its rod runs from there to
the pin and must be longer than the pin's circle is wide, so the linkage never locks.
"""

import math
from dataclasses import dataclass

from ..fixtures import Circle, Polygon
from ..numbers import num
from ..shapes import box, seg

OWNER = "the crank"
DECOR = dict(category=2, mask=0)


@dataclass
class Platform:
    """A platform body `bid` of `half_size` (or of its own `fixtures`) at `at`, sliding along the
    unit `axis`, its rod on the pin at `phase` radians round the wheel from the wheel's start."""
    bid: int
    at: tuple
    axis: tuple = (1, 0)
    phase: float = 0
    half_size: tuple = (0.3, 0.03)
    friction: float = 0.9
    density: float = 1
    fixtures: list = None


def crank(world, jid, bid, pivot, radius, platforms, speed, torque=100, angle=0, wheel=None,
          density=1):
    """The crank wheel `bid` (its fixtures `wheel`, by default a disc colliding with nothing) on
    the revolute joint `jid` (hidden when None) at `pivot`, turning at `speed` rad/s under
    `torque`, with a rod of hidden id to each platform. Returns the joint id of each platform's
    slide."""
    if radius <= 0:
        raise world.error("body", bid, f"a crank's pin radius {num(radius)} must be above 0")
    anchor = world.body(world.hidden_body(OWNER), "static", *pivot, owner=OWNER)
    fixtures = wheel if wheel is not None else [Circle(radius * 1.4, density=density, **DECOR)]
    world.body(bid, "dynamic", *pivot, fixtures, angle=angle or None)
    owner = "the level"
    if jid is None:
        jid, owner = world.hidden_joint(OWNER), OWNER
    world.revolute(jid, anchor, bid, (0, 0), (0, 0), motor=(torque, speed, True), owner=owner)
    return [_platform(world, bid, pivot, radius, angle, p) for p in platforms]


def _platform(world, crank_id, pivot, radius, angle, p):
    ax, ay = p.axis
    if abs(math.hypot(ax, ay) - 1) > 1e-9:
        raise world.error("body", p.bid, f"a platform's axis ({num(ax)}, {num(ay)}) must be 1 "
                          "long")
    u = angle + p.phase
    local = (radius * math.cos(p.phase), radius * math.sin(p.phase))
    pin = (pivot[0] + radius * math.cos(u), pivot[1] + radius * math.sin(u))
    length = math.hypot(p.at[0] - pin[0], p.at[1] - pin[1])
    if length <= 2 * radius:
        raise world.error("body", p.bid, f"a rod {num(length)} long would lock on a pin "
                          f"{num(radius)} from the crank's centre")
    shape = p.fixtures or [Polygon(box(0, 0, *p.half_size), density=p.density,
                                   friction=p.friction)]
    world.body(p.bid, "dynamic", *p.at, shape)
    rest = world.body(world.hidden_body(OWNER), "static", *p.at, owner=OWNER)
    slide = world.prismatic(world.hidden_joint(OWNER), rest, p.bid, (0, 0), (0, 0), axis=p.axis,
                            owner=OWNER)
    mid = ((pin[0] + p.at[0]) / 2, (pin[1] + p.at[1]) / 2)
    half = (pin[0] - mid[0], pin[1] - mid[1])
    rod = world.body(world.hidden_body(OWNER), "dynamic", *mid,
                     [Polygon(_bar(half), density=0.2, **DECOR)], owner=OWNER)
    world.revolute(world.hidden_joint(OWNER), crank_id, rod, local, half, owner=OWNER)
    world.revolute(world.hidden_joint(OWNER), rod, p.bid, (-half[0], -half[1]), (0, 0),
                   owner=OWNER)
    return slide


def _bar(half):
    """A thin bar from -half to +half."""
    return seg(-half[0], -half[1], half[0], half[1], 0.02)

