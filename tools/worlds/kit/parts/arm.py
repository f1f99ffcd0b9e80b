"""An arm that an oscillator swings: a bar on a motored revolute joint to a hidden anchor, between
two limits. A pendulum carries a round bob at its end; a rocker reaches out on both sides of its
pivot, so that it balances.

    arm(world, 4, 2, (0.5, 1.2), length=0.6, limits=(-0.5, 0.5), bob=0.1)
    arm(world, 6, 20, (0, 0), length=0.4, limits=(-0.3, 0.3), direction=0, tail=0.4)

The oscillator sets the motor's speed and torque every step and switches the motor on; until it
runs (a disabled oscillator leaves the motor alone), the motor turns at the speed and torque the
world file gives it.
"""

import math

from ..fixtures import Circle, Polygon
from ..numbers import num

OWNER = "the arm"


def arm(world, jid, bid, pivot, length, limits, direction=-math.pi / 2, tail=0, width=None,
        bob=None, motor=(0, 0), density=1, friction=0.3):
    """The arm body `bid`, its origin on the world point `pivot`, unturned, with a bar reaching
    `length` metres from the pivot in the world direction `direction` (radians; straight down by
    default) and `tail` metres the other way; `bob` is the radius of a disc at the bar's end.
    The revolute joint `jid` holds it to a hidden static anchor; `limits` (lower, upper) are
    radians from the drawn pose and hold it; `motor` is the (torque, speed) it runs with before
    its oscillator does. Returns the joint id."""
    width = length / 8 if width is None else width
    if length <= 0 or width <= 0 or tail < 0:
        raise world.error("body", bid, f"arm {num(length)} by {num(width)} (tail {num(tail)}) "
                          "must have a positive length and width and a tail of 0 or more")
    if bob is not None and bob <= 0:
        raise world.error("body", bid, f"the arm's bob radius {num(bob)} must be above 0")
    lower, upper = limits
    if not lower <= 0 <= upper or lower == upper:
        raise world.error("body", bid, f"an arm's limits {num(lower)} and {num(upper)} must "
                          "hold its drawn pose 0 and differ")
    along = (math.cos(direction), math.sin(direction))
    across = (-along[1] * width / 2, along[0] * width / 2)
    near = (-along[0] * tail, -along[1] * tail)
    far = (along[0] * length, along[1] * length)
    bar = [(near[0] - across[0], near[1] - across[1]), (far[0] - across[0], far[1] - across[1]),
           (far[0] + across[0], far[1] + across[1]), (near[0] + across[0], near[1] + across[1])]
    fixtures = [Polygon(bar, density=density, friction=friction)]
    if bob is not None:
        fixtures.append(Circle(bob, at=far, density=density, friction=friction))
    anchor = world.body(world.hidden_body(OWNER), "static", *pivot, owner=OWNER)
    world.body(bid, "dynamic", *pivot, fixtures)
    return world.revolute(jid, anchor, bid, (0, 0), (0, 0), motor=(motor[0], motor[1], True),
                          limits=(lower, upper, True))
