"""A drag wheel or crank: a body on a revolute joint that the player turns by circling the pointer
round its pivot (the game's drag object), braked so it stays where it is let go.

    drag_wheel(world, 13, (0.4, -0.2), radius=0.25, arm=0.35, hitmask=17)

The wheel is a disc of `radius` (none for a bare crank) with an optional crank arm ending in a
knob. The joint's motor, held at speed 0, is the brake: its torque is what the body's own weight
off the pivot pulls, with room to spare, so a crank does not swing down when released, while the
drag object's torque (the body's mass times its acceleration) overcomes it at once. The optional
hit area is a static disc round the pivot that collides with nothing.
"""

import math

from ..fixtures import Circle, Polygon
from ..numbers import num

OWNER = "the drag wheel"
GRAVITY = 9.8
# The brake holds this many times the pull of the body's weight off its pivot.
BRAKE_MARGIN = 1.2


def _parts(world, bid, radius, arm, knob, thickness, density, friction):
    fixtures = []
    if radius:
        fixtures.append(Circle(radius, density=density, friction=friction))
    if arm:
        half = thickness / 2
        fixtures.append(Polygon([(0, -half), (arm, -half), (arm, half), (0, half)],
                                density=density, friction=friction))
        fixtures.append(Circle(knob, at=(arm, 0), density=density, friction=friction))
    return fixtures


def _weight_pull(radius, arm, knob, thickness, density):
    """The torque of the body's weight about its pivot with the arm level: only the arm and knob
    sit off the pivot."""
    if not arm:
        return 0
    bar = arm * thickness * density
    ball = math.pi * knob * knob * density
    return GRAVITY * (bar * arm / 2 + ball * arm)


def drag_wheel(world, bid, at, radius, arm=0, knob=None, thickness=None, hitmask=None,
               hit_radius=None, on=None, hub=(0, 0), jid=None, angle=0, brake=None, density=1,
               friction=0.5, angular_damping=3):
    """The body `bid` turning about the world point `at` on the revolute joint `jid` (hidden
    when None) to `on` (a hidden static anchor when None; `hub` is the pivot in its frame).
    `arm` is the crank's length from the pivot to its knob, `knob` the knob's radius, `angle`
    the arm's direction. `hitmask` is the id of a hit disc of `hit_radius` (the wheel's reach by
    default). `brake` overrides the motor's holding torque. Returns the joint id."""
    if radius < 0 or arm < 0 or (not radius and not arm):
        raise world.error("body", bid, f"a drag wheel needs a positive radius or crank arm, not "
                          f"{num(radius)} and {num(arm)}")
    knob = arm / 6 if knob is None else knob
    thickness = max(arm / 6, 0.01) if thickness is None else thickness
    if arm and (knob <= 0 or thickness <= 0):
        raise world.error("body", bid, f"a crank's knob {num(knob)} and arm thickness "
                          f"{num(thickness)} must be positive")
    reach = max(radius, arm + knob if arm else 0)
    if brake is None:
        brake = BRAKE_MARGIN * _weight_pull(radius, arm, knob, thickness, density)
    if brake < 0:
        raise world.error("body", bid, f"a drag wheel's brake {num(brake)} cannot be negative")
    owner = f"drag wheel {bid}"
    if on is None:
        on, hub = world.body(world.hidden_body(owner), "static", at[0], at[1], owner=owner), (0, 0)
    world.body(bid, "dynamic", at[0], at[1],
               _parts(world, bid, radius, arm, knob, thickness, density, friction),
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
