"""The machine of level 6: a short plunger in a tube whose curved top sends the ball down onto
the foot of a climbing staircase. Fixed steps alternate with six moving steps, each on its own
vertical slide; three crank wheels under the stairs drive them in pairs through rods, so each
moving step drops below the fixed step before it, picks the ball up and lifts it onto the next.
From the top step the ball rolls down to the exit at the right.
"""

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source, gear_source
from kit.parts.plunger import plunger
from kit.parts.sensor import sensor
from kit.parts.staircase import Staircase
from kit.shapes import arc, rect, seg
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
FOOT_X, FOOT_TOP = -1.6, -0.6
TRACK = dict(friction=0.4, restitution=0.05)
SOURCE = "Written by tools/worlds/levels/6.py"
STAIRS = Staircase(foot=(FOOT_X, FOOT_TOP), steps=STEPS, wheels=WHEELS, wheel_y=-1.25,
                   floor=FLOOR, track=TRACK)


def track():
    quads = [rect(PX - 0.19, FLOOR, PX - 0.15, TUBE_TOP - 0.2),
             rect(PX + 0.15, FLOOR, PX + 0.19, TUBE_TOP - 0.2)]
    quads += arc(PX + 0.3, TUBE_TOP - 0.2, 0.45, 180, 90, 0.05, 8)
    quads.append(seg(PX + 0.3, TUBE_TOP + 0.25, PX + 0.5, TUBE_TOP + 0.25, 0.05))
    # From the tube's mouth down onto the foot step.
    quads.append(seg(PX + 0.17, TUBE_TOP - 0.15, FOOT_X, FOOT_TOP + 0.01, 0.05))
    solid = [Polygon(q, **TRACK) for q in quads]
    solid += STAIRS.fixed_steps()
    # From the top step down to the exit cup at the right.
    last, top = STAIRS.top()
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
    sensor(world, 46, STAIRS.step_at(3, False), (0.1, 0.3))            # half way up: 3
    sensor(world, 35, STAIRS.step_at(6, False), (0.1, 0.3))            # the last lift: 4, not ready
    sensor(world, 26, (2.3, -0.95), (0.2, 0.2))                 # towards the exit: 5
    sensor(world, 4, (2.6, -1.2), (0.13, 0.08))                 # the exit cup


def world():
    w = World("6", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(1, "static", 0, 0, ground_fixtures())
    w.body(2, "static", 0, 0, track())
    plunger(w, 1, PX, BASE_Y, HEAD_Y, TRAVEL, long=False, base=11)
    route_sensors(w)
    w.body(55, "dynamic", PX, HEAD_Y + 0.04 + 0.1,
           [Circle(0.1, density=1, friction=0.3, restitution=0.1)], bullet=True)
    STAIRS.build(w)
    return w


def meshes():
    return {
        "lvl/6-step.mesh": body_source("A moving step of level 6, drawn from its fixtures.", "6.ser",
                                       [STEPS[0]], (STAIRS.width + 0.02, STAIRS.depth + 0.06),
                                       (0, -STAIRS.depth / 2), frame=True),
        "lvl/6-gear.mesh": gear_source(f"A crank wheel of level 6. {SOURCE}.", STAIRS.crank_radius * 1.4, 14),
        "fg/6.mesh": body_source("Level 6's ground, tube and stairs, drawn from their fixtures.",
                                 "6.ser", [1, 2], (6, 5), every=True),
    }
