"""A Ferris wheel: a wheel on a revolute joint to a hidden anchor, with a gondola hanging from a
hidden pin at each of its evenly spaced rim points. One gondola is the hook, a cup the ball rides
in; the others are blocks that collide with nothing.

    ferris_wheel(world, 2, 31, (0.6, 0.8), 0.85, blocks=range(32, 55), hook=56)

Each gondola's origin hangs `hanger` metres below its pin, so its drawing reaches up to the rim.
The wheel's fixtures collide with nothing either: it is turned by its joint's motor or by a gear
joint on it, and only the hook's cup touches the ball.
"""

import math

from ..fixtures import Circle, Polygon
from ..numbers import num
from ..shapes import box, rect, seg

OWNER = "the Ferris wheel"
DECOR = dict(category=2, mask=0)
BLOCK_HALF = (0.05, 0.06)
# The cup: inner width, wall height above the floor and wall thickness.
CUP_WIDTH = 0.26
CUP_WALL = 0.08
CUP_THICKNESS = 0.03


def ferris_wheel(world, jid, bid, centre, radius, blocks, hook, slot=0, hanger=0.3, motor=None,
                 through=0, density=1, hook_density=10, friction=0.5):
    """The wheel `bid` centred on `centre` on the revolute joint `jid` (with the `motor`, when
    given), the gondola `hook` at rim point `slot` counting anticlockwise from the bottom and the
    `blocks` in the rim points after it. The hook's cup passes through fixtures of the categories
    `through`. Returns the ids of the pins, from the hook's on."""
    blocks = list(blocks)
    count = len(blocks) + 1
    if radius <= 0 or hanger <= 0:
        raise world.error("body", bid, f"a wheel of radius {num(radius)} with gondolas hanging "
                          f"{num(hanger)} m must have both above 0")
    if not 0 <= slot < count:
        raise world.error("body", hook, f"the hook's rim point {slot} is not one of 0 to "
                          f"{count - 1}")
    spacing = 2 * radius * math.sin(math.pi / count)
    if spacing < CUP_WIDTH / 2 + CUP_THICKNESS + BLOCK_HALF[0]:
        raise world.error("body", bid, f"{count} gondolas {num(spacing)} m apart on a wheel of "
                          f"radius {num(radius)} would touch the hook")
    anchor = world.body(world.hidden_body(OWNER), "static", *centre, owner=OWNER)
    world.body(bid, "dynamic", *centre, wheel_fixtures(radius, count, density))
    world.revolute(jid, anchor, bid, (0, 0), (0, 0), motor=motor)
    gondolas = [hook] + blocks
    pins = []
    for k, gid in enumerate(gondolas):
        u = -math.pi / 2 + 2 * math.pi * (slot + k) / count
        rim = (radius * math.cos(u), radius * math.sin(u))
        if gid == hook:
            shape = cup_fixtures(hanger, hook_density, friction, through)
        else:
            shape = block_fixtures(hanger)
        world.body(gid, "dynamic", centre[0] + rim[0], centre[1] + rim[1] - hanger, shape,
                   angular_damping=10)
        pins.append(world.revolute(world.hidden_joint(OWNER), bid, gid, rim, (0, hanger),
                                   owner=OWNER))
    return pins


# The fixtures of the wheel, a block and the hook, each in its body's frame, for the meshes that
# draw them.
def wheel_fixtures(radius, count, density=1):
    """The rim as a ring of bars through the pins, the hub and six spokes."""
    rim = []
    for k in range(count):
        u0 = -math.pi / 2 + 2 * math.pi * k / count
        u1 = u0 + 2 * math.pi / count
        rim.append(Polygon(seg(radius * math.cos(u0), radius * math.sin(u0),
                               radius * math.cos(u1), radius * math.sin(u1), 0.03),
                           density=density, **DECOR))
    spokes = [Polygon(_turned(box(radius / 2, 0, radius / 2, 0.015), math.pi * k / 3),
                      density=density, **DECOR) for k in range(6)]
    return rim + spokes + [Circle(radius / 8, density=density, **DECOR)]


def _pin(hanger):
    """The pin a gondola hangs from, drawn with it; it weighs and touches nothing."""
    return Circle(0.025, at=(0, hanger), density=0, **DECOR)


def block_fixtures(hanger):
    """A small box hung from a rod."""
    return [Polygon(box(0, 0, *BLOCK_HALF), density=1, **DECOR),
            Polygon(rect(-0.01, BLOCK_HALF[1], 0.01, hanger), density=0.2, **DECOR), _pin(hanger)]


def cup_fixtures(hanger, density=10, friction=0.5, through=0):
    """A floor and two low walls the ball rides in, hung from a bail the ball passes through;
    heavy, so that the ball's weight and the wheel's start hardly swing it."""
    half = CUP_WIDTH / 2
    t = CUP_THICKNESS
    solid = dict(density=density, friction=friction)
    if through:
        solid["mask"] = 0xFFFF & ~through
    bail = [Polygon(seg(-half - t / 2, CUP_WALL, 0, hanger, 0.02), density=0.2, **DECOR),
            Polygon(seg(0, hanger, half + t / 2, CUP_WALL, 0.02), density=0.2, **DECOR)]
    return [Polygon(rect(-half - t, -t, half + t, 0), **solid),
            Polygon(rect(-half - t, 0, -half, CUP_WALL), **solid),
            Polygon(rect(half, 0, half + t, CUP_WALL), **solid)] + bail + [_pin(hanger)]


def _turned(points, turn):
    c, s = math.cos(turn), math.sin(turn)
    return [(x * c - y * s, x * s + y * c) for x, y in points]
