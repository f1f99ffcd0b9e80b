"""The machine of level 5: a long plunger in a short tube under a Ferris wheel that turns
clockwise. Launched while the hook passes overhead, the ball falls into the hook's cup and rides
up the left side and over the top, where a shelf the cup passes through lifts it out and sends it
down to the exit at the right. A ball that misses falls back through the funnel onto the plunger.
"""

import math

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source, gear_source, scaled_shape, source
from kit.numbers import num
from kit.parts.ferris_wheel import ferris_wheel, wheel_fixtures
from kit.parts.plunger import plunger
from kit.parts.sensor import sensor
from kit.shapes import rect, seg
from kit.world import World

# The ids the level's definition names.
BLOCKS = list(range(32, 55))
HOOK = 56
BODIES = [3, 4, 5, 7, 9, 10, 11, 12, 14, 15, 31, 55, HOOK, 100, 111, 116, 117, 118, 119, 121,
          122, 124, 125] + BLOCKS
JOINTS = [2, 23]

FLOOR = -1.5
PX = 0.3                      # the plunger and the wheel's upright
BASE_Y, HEAD_Y, TRAVEL = -1.42, -0.88, 0.3
TUBE_TOP = -0.62
CENTRE = (PX, 0.78)
RADIUS = 0.85
HANGER = 0.3
WHEEL_SPEED = -0.5            # rad/s, clockwise
PINION, PINION_R, HUB_R = (0.66, 0.5), 0.12, 0.3
WHEEL_SCALE, WHEEL_TURN = 2.435, math.pi / 2.15
# The cup's floor at the top of the wheel, and the shelf just under it that the cup passes
# through (category 2, which the cup ignores).
TOP_FLOOR = CENTRE[1] + RADIUS - HANGER
SHELF = dict(category=2, friction=0.2, restitution=0.05)
TRACK = dict(friction=0.3, restitution=0.1)
DECOR = dict(category=2, mask=0)
SOURCE = "Written by tools/worlds/levels/5.py"


def track():
    """The tube, its funnel, the shelf and ramp to the exit, the exit box and the wheel's
    A-frame (drawn, colliding with nothing)."""
    quads = [rect(PX - 0.19, FLOOR, PX - 0.15, TUBE_TOP), rect(PX + 0.15, FLOOR, PX + 0.19,
                                                                TUBE_TOP)]
    quads += [seg(PX - 0.45, TUBE_TOP + 0.1, PX - 0.15, TUBE_TOP, 0.04),
              seg(PX + 0.15, TUBE_TOP, PX + 0.45, TUBE_TOP + 0.1, 0.04)]
    solid = [Polygon(q, **TRACK) for q in quads]
    # The shelf begins under the cup just past the top and runs straight down to the exit chute;
    # the part over the wheel lets the cup through.
    top, end = (PX + 0.06, TOP_FLOOR - 0.02), (2.3, 0.72)
    over = CENTRE[0] + RADIUS + 0.25
    cut = (over, top[1] + (end[1] - top[1]) * (over - top[0]) / (end[0] - top[0]))
    solid += [Polygon(seg(*top, *cut, 0.05), **SHELF), Polygon(seg(*cut, *end, 0.05), **TRACK)]
    # The exit: the ball drops from the shelf's end down a chute into a box on the floor.
    solid += [Polygon(rect(2.72, FLOOR, 2.78, 1.1), **TRACK),
              Polygon(rect(2.2, FLOOR, 2.26, 0.5), **TRACK)]
    legs = [Polygon(seg(CENTRE[0] - 0.7, FLOOR, CENTRE[0] - 0.03, CENTRE[1], 0.05), **DECOR),
            Polygon(seg(CENTRE[0] + 0.03, CENTRE[1], CENTRE[0] + 0.7, FLOOR, 0.05), **DECOR),
            Polygon(rect(CENTRE[0] - 0.45, -0.55, CENTRE[0] + 0.45, -0.51), **DECOR)]
    # A column under the shelf where it leaves the wheel.
    columns = [Polygon(rect(cut[0] - 0.03, FLOOR, cut[0] + 0.03, cut[1] - 0.04), **TRACK)]
    return solid + columns + legs


def ground_fixtures():
    return [Polygon(rect(-3.0, -2.5, 3.0, FLOOR), friction=0.6)]


def route_sensors(world):
    sensor(world, 9, (PX, HEAD_Y - 0.22), (0.24, 0.42))      # the plunger's hit area
    sensor(world, 3, (PX, HEAD_Y + 0.14), (0.12, 0.1))       # the ball on the plunger
    sensor(world, 11, (PX, TUBE_TOP + 0.15), (0.12, 0.05))   # the ball out of the tube
    sensor(world, 5, (PX, TUBE_TOP + 0.1), (0.45, 0.1))      # rests on the funnel
    sensor(world, 4, (PX, TUBE_TOP + 0.3), (0.12, 0.08))     # launched, where the hook catches
    sensor(world, 10, (PX - 0.62, 1.15), (0.15, 0.2))        # in the hook, upper left
    sensor(world, 14, (-0.4, FLOOR + 0.05), (2.6, 0.05))     # fell to the floor
    sensor(world, 15, (2.49, FLOOR + 0.1), (0.2, 0.08))      # the exit box


def gears(world):
    """The pinion 7 on motor joint 23 turns the wheel through the gear 12 on its hub."""
    anchor = world.body(world.hidden_body("the pinion"), "static", *PINION, owner="the pinion")
    world.body(7, "dynamic", *PINION, [Circle(PINION_R, density=2, friction=0.3)])
    world.revolute(23, anchor, 7, (0, 0), (0, 0),
                   motor=(50, -WHEEL_SPEED * HUB_R / PINION_R, True))
    world.body(12, "dynamic", *CENTRE, [Circle(HUB_R, density=0.5, **DECOR)])
    world.weld(world.hidden_joint("the hub gear"), 31, 12, (0, 0), (0, 0),
               owner="the hub gear")
    world.gear(world.hidden_joint("the pinion"), 7, 31, 23, 2, ratio=HUB_R / PINION_R,
               owner="the pinion")


def world():
    w = World("5", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(1, "static", 0, 0, ground_fixtures())
    w.body(2, "static", 0, 0, track())
    plunger(w, 1, PX, BASE_Y, HEAD_Y, TRAVEL, long=True, base=11)
    route_sensors(w)
    w.body(55, "dynamic", PX, HEAD_Y + 0.04 + 0.1,
           [Circle(0.1, density=1, friction=0.3, restitution=0.1)], bullet=True)
    ferris_wheel(w, 2, 31, CENTRE, RADIUS, BLOCKS, HOOK, hanger=HANGER, through=2)
    gears(w)
    return w


def gondola_source(comment, bid):
    return body_source(f"{comment} Drawn from its fixtures.", "5.ser", [bid], (0.4, 0.72),
                       (0, HANGER), frame=True, every=True)


def wheel_source():
    """The wheel drawn at 1/2.435 and turned back by pi/2.15, as the level scales and turns its
    image."""
    k = 1 / WHEEL_SCALE
    c, s = math.cos(-WHEEL_TURN), math.sin(-WHEEL_TURN)
    shapes = []
    half = (RADIUS + 0.06) * k
    for f in wheel_fixtures(RADIUS, len(BLOCKS) + 1):
        if isinstance(f, Circle):
            shapes.append(scaled_shape(f, k, -half, -half))
            continue
        points = [(x * c - y * s, x * s + y * c) for x, y in f.points]
        shapes.append(scaled_shape(Polygon(points), k, -half, -half))
    pins = [scaled_shape(Circle(0.03, at=(RADIUS * math.cos(u), RADIUS * math.sin(u))), k,
                         -half, -half)
            for u in (-math.pi / 2 - WHEEL_TURN + 2 * math.pi * n / 24 for n in range(24))]
    return source(f"Level 5's Ferris wheel, drawn at 1/{num(WHEEL_SCALE)} of its size. {SOURCE}.",
                  2 * half * 1000, 2 * half * 1000, shapes + pins)


def meshes():
    return {
        "lvl/5-hook.mesh": gondola_source("Level 5's hook: the cup, its bail and pin.", HOOK),
        "lvl/5-block.mesh": gondola_source("A block of level 5's Ferris wheel.", BLOCKS[0]),
        "lvl/5-wheel.mesh": wheel_source(),
        "lvl/5-pinion.mesh": gear_source(f"Level 5's pinion (body 7). {SOURCE}.", PINION_R, 10),
        "lvl/5-hub.mesh": gear_source(
            f"The gear on the hub of level 5's wheel (body 12). {SOURCE}.", HUB_R, 24),
        "fg/5.mesh": body_source("Level 5's ground and track, drawn from their fixtures.", "5.ser",
                                 [1, 2], (6, 5), every=True),
    }

