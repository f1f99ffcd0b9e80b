"""A fan: a propeller of tapered blades round a hub, turned by the motor of its revolute joint to a
hidden anchor. The motor is written switched on, so the fan turns from the start and keeps its
speed against whatever its blades meet; a level's `jointsfx` on the joint follows it.

    fan(world, 2, 1, (-0.4, 0.3), radius=0.35, speed=2)

A decorative fan (a windmill's sails) collides with nothing.
"""

import math

from ..fixtures import Circle, Polygon
from ..numbers import num

OWNER = "the fan"
DECOR = dict(category=2, mask=0)


def blade(radius, hub, width, turn):
    """One blade from the hub to `radius`, widest at 60% of its length, `width` across there,
    pointing at the angle `turn`."""
    c, s = math.cos(turn), math.sin(turn)
    middle = hub + 0.6 * (radius - hub)
    outline = [(hub * 0.7, -width / 4), (middle, -width / 2), (radius, 0), (middle, width / 2),
               (hub * 0.7, width / 4)]
    return [(x * c - y * s, x * s + y * c) for x, y in outline]


def fan(world, jid, bid, at, radius, speed, blades=3, hub=None, width=None, torque=50,
        density=1, angle=0, decor=False, **fields):
    """The propeller body `bid` centred on the world point `at` with `blades` blades reaching
    `radius` from its middle, on the revolute joint `jid` whose motor turns it at `speed` rad/s
    (anticlockwise when positive) with at most `torque`; with `jid` None the joint takes a hidden
    id. `fields` go to every fixture. Returns the joint id."""
    hub = radius / 6 if hub is None else hub
    width = radius / 3 if width is None else width
    if not 0 < hub < radius:
        raise world.error("body", bid, f"a fan's hub {num(hub)} must lie inside its radius "
                          f"{num(radius)}")
    if width <= 0:
        raise world.error("body", bid, f"a fan's blade width {num(width)} must be above 0")
    if not isinstance(blades, int) or blades < 2:
        raise world.error("body", bid, f"a fan needs at least two blades, not {blades!r}")
    if torque <= 0:
        raise world.error("body", bid, f"a fan's motor torque {num(torque)} must be above 0")
    more = dict(DECOR, **fields) if decor else fields
    parts = [Polygon(blade(radius, hub, width, 2 * math.pi * k / blades), density=density,
                     **more) for k in range(blades)]
    parts.append(Circle(hub, density=density, **more))
    anchor = world.body(world.hidden_body(OWNER), "static", at[0], at[1], owner=OWNER)
    world.body(bid, "dynamic", at[0], at[1], parts, angle=angle or None)
    owner = "the level"
    if jid is None:
        jid, owner = world.hidden_joint(OWNER), OWNER
    return world.revolute(jid, anchor, bid, (0, 0), (0, 0), motor=(torque, speed, True),
                          owner=owner)
