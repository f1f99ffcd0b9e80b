"""A drag wheel or crank: a body on a revolute joint that the player turns by circling the pointer
round its pivot (the game's drag object), and that stays where it is let go.

    drag_wheel(world, 13, (0.4, -0.2), radius=0.25, arm=0.35, hitmask=17)

The wheel is a disc of `radius` (none for a bare crank) with an optional crank arm ending in a
knob. A counterweight opposite the arm puts the body's centre of mass on its pivot, so its weight
never turns it: the drag object's torque (the body's mass times its acceleration) lifts the arm as
easily as it lowers it, and a crank let go with its arm level does not swing down. The body's
angular damping stops it soon after the pointer does; `brake` adds a holding torque through the
joint's motor at speed 0. The optional hit area is a static disc round the pivot that collides with
nothing.
"""

import math

from ..fixtures import Circle, Polygon
from ..numbers import num

OWNER = "the drag wheel"


def _parts(radius, arm, knob, thickness, fields):
    fixtures = [Circle(radius, **fields)] if radius else []
    if arm:
        half = thickness / 2
        fixtures.append(Polygon([(0, -half), (arm, -half), (arm, half), (0, half)], **fields))
        fixtures.append(Circle(knob, at=(arm, 0), **fields))
        # The arm's and knob's turning moment, balanced by a disc half the arm's length behind
        # the pivot.
        moment = arm * thickness * arm / 2 + math.pi * knob * knob * arm
        fixtures.append(Circle(math.sqrt(moment / (math.pi * arm / 2)), at=(-arm / 2, 0),
                               **fields))
    return fixtures


def drag_wheel(world, bid, at, radius, arm=0, knob=None, thickness=None, hitmask=None,
               hit_radius=None, on=None, hub=(0, 0), jid=None, angle=0, brake=0, density=1,
               friction=0.5, angular_damping=8):
    """The body `bid` turning about the world point `at` on the revolute joint `jid` (hidden
    when None) to `on` (a hidden static anchor when None; `hub` is the pivot in its frame).
    `arm` is the crank's length from the pivot to its knob, `knob` the knob's radius, `angle`
    the arm's direction. `hitmask` is the id of a hit disc of `hit_radius` (the wheel's reach and
    a quarter by default). Returns the joint id."""
    if radius < 0 or arm < 0 or (not radius and not arm):
        raise world.error("body", bid, f"a drag wheel needs a positive radius or crank arm, not "
                          f"{num(radius)} and {num(arm)}")
    knob = arm / 6 if knob is None else knob
    thickness = max(arm / 6, 0.01) if thickness is None else thickness
    if arm and (knob <= 0 or thickness <= 0):
        raise world.error("body", bid, f"a crank's knob {num(knob)} and arm thickness "
                          f"{num(thickness)} must be positive")
    reach = max(radius, arm + knob if arm else 0)
    if brake < 0:
        raise world.error("body", bid, f"a drag wheel's brake {num(brake)} cannot be negative")
    owner = f"drag wheel {bid}"
    if on is None:
        on, hub = world.body(world.hidden_body(owner), "static", at[0], at[1], owner=owner), (0, 0)
    world.body(bid, "dynamic", at[0], at[1],
               _parts(radius, arm, knob, thickness, dict(density=density, friction=friction)),
               angle=angle or None, angular_damping=angular_damping)
    joint_owner = "the level"
    if jid is None:
        jid, joint_owner = world.hidden_joint(owner), owner
    world.revolute(jid, on, bid, hub, (0, 0), motor=(brake, 0, brake > 0), owner=joint_owner)
    if hitmask is not None:
        hit_radius = reach * 1.25 if hit_radius is None else hit_radius
        if hit_radius <= 0:
            raise world.error("body", hitmask, f"a hit area's radius {num(hit_radius)} must be "
                              "positive")
        world.body(hitmask, "static", at[0], at[1], [Circle(hit_radius, sensor=True, mask=0)])
    return jid
