"""The machine of level 15: the ball rolls down the top-left shelf and drops into a trough whose
floor leans back against a piston; the piston's sawtooth stroke kicks it onto the foot of a
climbing staircase, whose six moving steps, driven in pairs by three crank wheels, lift it to the
top. From there a chute drops it onto the flipper. At rest the flipper leans towards the lane's
wall and the ball waits at its tip; a flip throws it up the lane into the hood, which turns it
onto the high shelf and the ordinary exit. A flipper held up as the ball comes down lets it roll
back off the pivot into the hidden low track, the bonus route, to the exit at the bottom right.

Gears turn under the start shelf and beside the exit shaft; the tracks stand on columns from the
ground, the shelf and the hood hang on rods from above the screen."""

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source, gear_source
from kit.parts.flipper import flipper
from kit.parts.gear import gear, train
from kit.parts.ground import column, face, ground
from kit.parts.piston import piston
from kit.parts.reveal import reveal
from kit.parts.sensor import sensor
from kit.parts.staircase import Staircase
from kit.shapes import arc, path, rect
from kit.world import World

# The ids the level's definition names.
STEPS = [30, 19, 20, 31, 17, 28]    # the moving steps from the foot up, in pairs
WHEELS = [(13, None), (14, None), (21, None)]
GEARS = [34, 36, 38, 43, 45, 51]    # two trains that turn beside the machine
BODIES = [3, 12, 23, 24, 25, 39, 40, 48, 52, 53, 55, 1001] + STEPS + [w for w, _ in WHEELS] + GEARS
JOINTS = [3]

FRAME, GROUND, RODS, LAND = 1, 2, 4, 5
FLOOR = -1.55
ABOVE = 2.5
TRACK = dict(friction=0.3, restitution=0.05)
ROD = dict(density=1, category=2, mask=0)
SOURCE = "Written by tools/worlds/levels/15.py"

LEFT = -2.72  # the shaft's outer wall, with the drawn-back piston's face under it
STAIRS = Staircase(foot=(-2.37, -0.865), steps=STEPS, wheels=WHEELS, wheel_y=-1.3, floor=FLOOR,
                   width=0.2, rise=0.18, depth=0.6, speed=1.4, track=TRACK)
GEAR_R, GEAR_TEETH = STAIRS.crank_radius * 1.4, 12

# The running faces, from left to right.
START_SHELF = [(-2.42, 1.02), (-2.0, 1.12), (-1.4, 1.3)]
TROUGH = [(LEFT - 0.12, -0.875), (STAIRS.foot[0], STAIRS.foot[1] + 0.005)]
TOP_X, TOP_Y = STAIRS.top()
CHUTE = [(TOP_X, TOP_Y), (0.75, -0.15), (0.87, -0.3)]
HIGH_SHELF = [(1.58, 0.5), (2.15, 0.4), (2.35, 0.36)]
LOW_TRACK = [(TOP_X, -1.2), (1.35, -1.33), (2.25, -1.42)]

# The flipper points right from its pivot and rests tilted down towards the lane's wall.
PIVOT = (0.75, -0.7)
FLIPPER_LENGTH = 0.72
FLIPPER_LIMITS = (-0.35, 0.5)
FLIPPER_SPEED = -30
LANE_WALL = 1.55
HOOD = (1.84, 0.37, 0.55)  # centre and inner radius of the curve over the lane

PISTON_AT = (LEFT - 0.05, -0.77)  # the head's centre, drawn back


def frame():
    hx, hy, hr = HOOD
    quads = path(START_SHELF) + path(TROUGH) + path(CHUTE) + path(HIGH_SHELF) + path(LOW_TRACK)
    # The shaft's outer wall, from just over the drawn-back piston up past the shelf's lower
    # end, and the piston's bed behind it.
    quads.append(rect(LEFT - 0.11, -0.66, LEFT, 1.5))
    quads.append(rect(LEFT - 0.12, -0.95, LEFT - 0.1, -0.66))
    # The stop at the start.
    quads.append(rect(-1.46, 1.24, -1.4, 1.55))
    # The hood over the lane and its inner wall, and the lane's outer wall.
    quads += arc(hx, hy, hr, 180, 90, 0.06, 8)
    quads.append(rect(hx - hr - 0.06, -0.15, hx - hr, hy))
    quads.append(rect(LANE_WALL, -1.05, LANE_WALL + 0.06, HIGH_SHELF[0][1]))
    # The ordinary exit: a shaft down the right edge from the high shelf's end to its cup, the
    # roof from the hood's crest over to the shaft's outer wall; the bonus cup at the floor.
    quads.append(rect(2.63, -0.6, 2.69, hy + hr + 0.06))
    quads.append(rect(hx, hy + hr, 2.69, hy + hr + 0.06))
    quads.append(rect(2.35, -0.6, 2.69, -0.54))
    quads.append(rect(2.35, -0.54, 2.41, 0.3))
    quads.append(rect(2.42, -1.5, 2.48, -1.15))
    return quads


def foot(x, half):
    return [(x - half, FLOOR), (x + half, FLOOR), (x + half * 0.4, FLOOR + 0.05),
            (x - half * 0.4, FLOOR + 0.05)]


COLUMNS = [column(TROUGH, -2.6), column(LOW_TRACK, 0.95), column(LOW_TRACK, 1.95)]
HANGERS = [(HOOD[0] - 0.3, HOOD[1] + 0.5, ABOVE), (2.0, face(HIGH_SHELF, 2.0), ABOVE),
           (-2.2, face(START_SHELF, -2.2), ABOVE), (-1.6, face(START_SHELF, -1.6), ABOVE),
           # the first gear of each train hangs from the shelf above it
           (-2.1, 0.55, face(START_SHELF, -2.1)), (1.75, -0.05, face(HIGH_SHELF, 1.75))]


def supports(world):
    ground(world, GROUND, FLOOR, COLUMNS, **TRACK)
    rods = [Polygon(rect(x - 0.015, bottom, x + 0.015, top), **ROD) for x, bottom, top in HANGERS]
    # The flipper's pivot hangs on a bracket from the top step, clear of the low track.
    rods.append(Polygon(rect(TOP_X, PIVOT[1] - 0.025, PIVOT[0], PIVOT[1] + 0.025), **ROD))
    world.body(RODS, "static", 0, 0, rods)
    feet = [foot(c.x, 0.09) for c in COLUMNS]
    world.body(LAND, "static", 0, 0, [Polygon(q, **TRACK) for q in feet])


def gears(world):
    """A train of three beside the exit shaft and one under the start shelf, clear of every
    route, each turned by its first gear's motor at the crank wheels' pace."""
    motor = (50, STAIRS.speed, True)
    for first, rest, at, directions in ((34, (36, 38), (1.75, -0.05), [-0.5, -2.2]),
                                        (43, (45, 51), (-2.1, 0.55), [-0.3, 0.4])):
        g = gear(world, first, at, GEAR_R, GEAR_TEETH, motor=motor)
        train(world, g, [(bid, GEAR_R, GEAR_TEETH) for bid in rest], directions=directions)


def route_sensors(world):
    sensor(world, 53, (-2.0, face(START_SHELF, -2.0) + 0.12), (0.06, 0.14))  # waypoint 1, ready
    sensor(world, 52, (LEFT + 0.17, -0.78), (0.18, 0.1))        # the trough: waypoint 2, stuck
    sensor(world, 23, (PIVOT[0] + 0.36, PIVOT[1] - 0.05), (0.4, 0.25))  # the flipper's hit mask
    sensor(world, 25, (HOOD[0] + 0.05, HOOD[1] + HOOD[2] - 0.1), (0.15, 0.1))  # round the hood: exit point
    sensor(world, 40, (2.52, -0.45), (0.1, 0.08))         # ordinary exit, down the shaft
    sensor(world, 39, (0.85, face(LOW_TRACK, 0.85) + 0.12), (0.06, 0.14))  # bonus exit point
    sensor(world, 48, (1.75, face(LOW_TRACK, 1.75) + 0.12), (0.06, 0.14))  # no return
    sensor(world, 24, (2.32, -1.33), (0.1, 0.08))          # bonus exit


def world():
    w = World("15", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(FRAME, "static", 0, 0, [Polygon(q, **TRACK) for q in frame()] + STAIRS.fixed_steps())
    supports(w)
    STAIRS.build(w)
    piston(w, 12, joint=3, ground=FRAME, centre=PISTON_AT, half_size=(0.08, 0.05), axis=(1, 0),
           travel=0.35, rod=0.0)
    flipper(w, 3, FRAME, PIVOT, FLIPPER_LENGTH, FLIPPER_LIMITS, FLIPPER_SPEED, torque=20)
    gears(w)
    route_sensors(w)
    reveal(w, [(TOP_X, -0.75), (TOP_X, -1.5), (2.5, -1.5), (2.5, -1.1), (1.5, -1.1), (0.7, -0.8)])
    start = (-1.55, face(START_SHELF, -1.55) + 0.11)
    w.body(55, "dynamic", *start, [Circle(0.1, density=1, friction=0.3, restitution=0.1)],
           bullet=True)
    return w


def step_source(pair, offset):
    """A moving step of a pair, in a box about its image's offset that holds the whole step."""
    half = max(0.015 - offset, STAIRS.depth + offset) + 0.03
    return body_source(f"A moving step of level 15's {pair} crank pair.", "15.ser",
                       [STEPS[0]], (STAIRS.width + 0.02, 2 * half), (0, offset), frame=True)


def meshes():
    return {
        "lvl/15-crank-a.mesh": step_source("first", -0.15),
        "lvl/15-crank-b.mesh": step_source("second", 0),
        "lvl/15-crank-c.mesh": step_source("third", -0.15),
        "lvl/15-gear.mesh": gear_source(f"A gear of level 15. {SOURCE}.", GEAR_R, GEAR_TEETH),
        "lvl/15-piston.mesh": body_source("Level 15's piston head.", "15.ser", [12], (0.18, 0.12),
                                          frame=True),
        "lvl/15-flipper.mesh": body_source("Level 15's flipper, the pivot 0.25 m left of the "
                                           "picture's middle.", "15.ser", [3], (1.08, 0.2),
                                           (0.25, 0), frame=True),
        "fg/15.mesh": body_source("Level 15's shelves, trough, stairs, chute, hood and cups, the "
                                  "ground, its columns and the rods from above.", "15.ser",
                                  [FRAME, GROUND, RODS, LAND], (6, 5), every=True),
    }
