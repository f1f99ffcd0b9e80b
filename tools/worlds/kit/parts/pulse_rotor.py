"""The pulse rotor: a cross of arms on a revolute joint to a hidden anchor, turned a step at a
time by a pulse object on the joint.

    pulse_rotor(world, 7, 31, (0.4, -0.2), arm=0.3)

The joint's motor is written switched off with no torque: the pulse object sets the torque from
the rotor's mass and switches the motor itself.
"""

import math

from ..fixtures import Polygon
from ..numbers import num
from ..shapes import box

OWNER = "the pulse rotor"


def pulse_rotor(world, jid, bid, at, arm, thickness=None, arms=2, density=2, angle=0):
    """The rotor body `bid` centred on the world point `at`, `arms` bars through its middle (2
    make a cross), each `arm` metres from the middle to its tip, on the revolute joint `jid`.
    Returns the joint id."""
    thickness = arm / 5 if thickness is None else thickness
    if arm <= 0 or thickness <= 0:
        raise world.error("body", bid, f"rotor arm {num(arm)} by {num(thickness)} must have a "
                          "positive length and thickness")
    if not isinstance(arms, int) or arms < 1:
        raise world.error("body", bid, f"a rotor needs at least one bar, not {arms!r}")
    anchor = world.body(world.hidden_body(OWNER), "static", at[0], at[1], owner=OWNER)
    bars = [Polygon(_turned(box(0, 0, arm, thickness / 2), k * math.pi / arms),
                    density=density) for k in range(arms)]
    world.body(bid, "dynamic", at[0], at[1], bars, angle=angle or None)
    return world.revolute(jid, anchor, bid, (0, 0), (0, 0), motor=(0, 0, False))


def _turned(points, turn):
    c, s = math.cos(turn), math.sin(turn)
    return [(x * c - y * s, x * s + y * c) for x, y in points]
