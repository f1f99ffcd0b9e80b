"""The machine of level 6: a short plunger in a tube whose curved top sends the ball down onto
the foot of a climbing staircase. Fixed steps alternate with six moving steps, each on its own
vertical slide; three crank wheels under the stairs drive them in pairs through rods, so each
moving step drops below the fixed step before it, picks the ball up and lifts it onto the next.
From the top step the ball rolls down to the exit at the right.
"""

import math

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source, gear_source
from kit.parts.crank import Platform, crank
from kit.parts.plunger import plunger
from kit.parts.sensor import sensor
from kit.shapes import arc, ccw, rect, seg
from kit.world import World

# The ids the level's definition names.
STEPS = [16, 20, 24, 5, 6, 11]          # the moving steps from the foot up
WHEELS = [(7, 13), (10, None), (27, None)]  # the crank wheel of each pair and its joint
BODIES = [3, 4, 12, 26, 35, 39, 40, 46, 55, 100, 111, 116, 117, 118, 119, 124, 125] + STEPS + [
    w for w, _ in WHEELS]
JOINTS = [13]

FLOOR = -1.5
PX = -2.4
BASE_Y, HEAD_Y, TRAVEL = -1.45, -1.05, 0.2
TUBE_TOP = -0.3
# The staircase: step width, the gap either side of a moving step, the rise of a stage, the fall
# of each step's top to the right, and the height of the foot step.
W, GAP, RISE, FALL = 0.26, 0.015, 0.22, 0.03
FOOT_X, FOOT_TOP = -1.6, -0.6
PITCH = 2 * (W + GAP)
# A moving step drops this far under the step before it and rises this far over the one after.
MARGIN = 0.035
STROKE = RISE + FALL + 2 * MARGIN
CRANK_R = STROKE / 2
STEP_DEPTH = 0.8
WHEEL_Y = -1.25
SPEED = 1.2
TRACK = dict(friction=0.4, restitution=0.05)
DECOR = dict(category=2, mask=0)
SOURCE = "Written by tools/worlds/levels/6.py"


def fixed_step(k):
    """The k-th fixed step (0 at the foot): a column from the floor to its sloping top."""
    x = FOOT_X + k * PITCH
    top = FOOT_TOP + k * RISE
    return Polygon(ccw([(x, FLOOR), (x + W, FLOOR), (x + W, top - FALL), (x, top)]), **TRACK)


def step_fixtures():
    """A moving step in its frame: the origin at the middle of its sloping top."""
    h = W / 2
    return [Polygon(ccw([(-h, -STEP_DEPTH), (h, -STEP_DEPTH), (h, -FALL / 2), (-h, FALL / 2)]),
                    density=1, friction=0.6, restitution=0.05)]


def step_at(k, low):
    """Where the k-th moving step (1 at the foot) stands, low or high."""
    x = FOOT_X + (k - 1) * PITCH + W + GAP + W / 2
    before = FOOT_TOP + (k - 1) * RISE - FALL
    y = before - MARGIN - FALL / 2 if low else before - MARGIN - FALL / 2 + STROKE
    return (x, y)


def track():
    quads = [rect(PX - 0.19, FLOOR, PX - 0.15, TUBE_TOP - 0.2),
             rect(PX + 0.15, FLOOR, PX + 0.19, TUBE_TOP - 0.2)]
    quads += arc(PX + 0.3, TUBE_TOP - 0.2, 0.45, 180, 90, 0.05, 8)
    quads.append(seg(PX + 0.3, TUBE_TOP + 0.25, PX + 0.5, TUBE_TOP + 0.25, 0.05))
    # From the tube's mouth down onto the foot step.
    quads.append(seg(PX + 0.17, TUBE_TOP - 0.15, FOOT_X, FOOT_TOP + 0.01, 0.05))
    solid = [Polygon(q, **TRACK) for q in quads]
    solid += [fixed_step(k) for k in range(len(STEPS) + 1)]
    # From the top step down to the exit cup at the right.
    last = FOOT_X + len(STEPS) * PITCH + W
    top = FOOT_TOP + len(STEPS) * RISE - FALL
    solid += [Polygon(seg(last, top, 2.45, -1.2, 0.05), **TRACK),
              Polygon(rect(2.75, FLOOR, 2.8, -0.9), **TRACK),
              Polygon(rect(2.4, FLOOR, 2.8, -1.3), **TRACK)]
    return solid


def ground_fixtures():
    return [Polygon(rect(-3.0, -2.5, 3.0, FLOOR), friction=0.6)]


def route_sensors(world):
    sensor(world, 3, (PX, HEAD_Y - 0.2), (0.24, 0.35))          # the plunger's hit area
    sensor(world, 12, (PX, HEAD_Y + 0.14), (0.12, 0.1))         # the ball on the plunger
    sensor(world, 39, (PX, HEAD_Y + 0.4), (0.12, 0.05))         # launched: waypoint 1
    sensor(world, 40, (PX, TUBE_TOP - 0.25), (0.12, 0.05))      # high in the tube: 2
    sensor(world, 46, step_at(3, False), (0.1, 0.3))            # half way up: 3
    sensor(world, 35, step_at(6, False), (0.1, 0.3))            # the last lift: 4, not ready
    sensor(world, 26, (2.3, -0.95), (0.2, 0.2))                 # towards the exit: 5
    sensor(world, 4, (2.6, -1.2), (0.13, 0.08))                 # the exit cup


def cranks(world):
    """Each wheel sits under the fixed step between its two moving steps; their pins half a turn
    apart drive them in opposition, the first starting low."""
    for pair, (wheel, jid) in enumerate(WHEELS):
        first, second = 2 * pair + 1, 2 * pair + 2
        x = (step_at(first, True)[0] + step_at(second, True)[0]) / 2
        wheel_fixtures = [Circle(CRANK_R * 1.4, density=1, **DECOR)]
        crank(world, jid, wheel, (x, WHEEL_Y), CRANK_R,
              [Platform(STEPS[first - 1], step_at(first, True), axis=(0, 1), phase=-math.pi / 2,
                        fixtures=step_fixtures()),
               Platform(STEPS[second - 1], step_at(second, False), axis=(0, 1),
                        phase=math.pi / 2, fixtures=step_fixtures())],
              speed=SPEED, torque=200, wheel=wheel_fixtures)


def world():
    w = World("6", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(1, "static", 0, 0, ground_fixtures())
    w.body(2, "static", 0, 0, track())
    plunger(w, 1, PX, BASE_Y, HEAD_Y, TRAVEL, long=False, base=11)
    route_sensors(w)
    w.body(55, "dynamic", PX, HEAD_Y + 0.04 + 0.1,
           [Circle(0.1, density=1, friction=0.3, restitution=0.1)], bullet=True)
    cranks(w)
    return w


def meshes():
    return {
        "lvl/6-step.mesh": body_source("A moving step of level 6, drawn from its fixtures.", "6.ser",
                                       [STEPS[0]], (W + 0.02, STEP_DEPTH + 0.06),
                                       (0, -STEP_DEPTH / 2), frame=True),
        "lvl/6-gear.mesh": gear_source(f"A crank wheel of level 6. {SOURCE}.", CRANK_R * 1.4, 14),
        "fg/6.mesh": body_source("Level 6's ground, tube and stairs, drawn from their fixtures.",
                                 "6.ser", [1, 2], (6, 5), every=True),
    }
