"""The machine of level 14: the ball rolls down the top-left shelf against the stop, drops onto the
approach and rolls slowly along the flipper, about half a metre a second, to come to rest at its
tip against the lane's wall. A flip throws the ball up against the slick plate over the flipper,
which sends it off to the right; the farther out along the flipper the ball lies, the harder the
throw. From rest at the tip it flies over the bonus cup into the roof, which turns it down the
channel into the ordinary cup. Flipped as it rolls over the flipper's middle, it lands on the bonus
shelf or in the bonus cup; flipped nearer the root, it falls short onto the high shelf, rolls off
against the bonus shelf's lip and drops onto the low track past the secret exit into the ordinary
cup. Flipped on the root, it falls back onto the flipper.

The tracks stand on columns from the ground wherever no ball passes; the stop, the plate, the high
shelf with the first propeller and the bonus shelf hang on rods from above the screen, which
collide with nothing. The propellers and the gear turn by their motors, clear of the ball's way."""

import math

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source
from kit.parts.fan import fan
from kit.parts.flipper import flipper
from kit.parts.gear import gear, mesh as gear_mesh
from kit.parts.ground import Support, column, face, ground
from kit.parts.sensor import sensor
from kit.shapes import arc, path, rect
from kit.world import World

# The ids the level's definition names.
BODIES = [4, 5, 6, 8, 10, 12, 14, 17, 20, 22, 23, 25, 26, 27, 28, 31, 32, 42, 55]
JOINTS = [2]

FRAME, GROUND, RODS, LAND = 1, 2, 3, 7
FLOOR = -1.55
ABOVE = 2.5  # the top of the scene, out of sight in every window shape
TRACK = dict(friction=0.2, restitution=0.05)
# The plate and the lane's wall are slick, so a ball leaves them at a speed set by the throw alone.
SLICK = dict(friction=0, restitution=0.05)
ROD = dict(density=1, category=2, mask=0)

# The running faces, from left to right.
TOP_SHELF = [(-2.55, 1.01), (-1.5, 0.73), (-0.92, 0.55)]
HIGH_SHELF = [(0.56, 0.61), (1.15, 0.45)]
BONUS_SHELF = [(1.4, 0.52), (2.0, 0.46)]
LIP = 0.65  # the top of the lip at the bonus shelf's start
LOW_TRACK = [(0.75, 0.1), (1.5, -0.12), (2.0, -0.31)]
CUP_WALL = 0.85  # the top of the bonus cup's outer wall, which a throw from rest clears

# The flipper, an even bar, points right from its pivot and rests all but level on a post under
# its tip, short of the lane's wall, so that the ball rolls slowly along it and comes to rest on
# the tip's corner against the wall. Its joint's lower limit lies below the post: a limit gives way
# by a degree or two under a falling ball, and the resting ball's throw would change with it.
PIVOT = (-0.42, -0.64)
FLIPPER_LENGTH = 0.72
FLIPPER_HALF_WIDTH = 0.045
FLIPPER_LIMITS = (-0.05, 0.5)
FLIPPER_SPEED = -30
REST = -0.009  # the flipper's angle on its post
REST_POST = 0.2


def on_rest_face(x, side=1, gap=0.003):
    """A point `gap` off the flipper's upper face at rest (its lower face for side -1), produced
    to x."""
    x0 = PIVOT[0] - side * FLIPPER_HALF_WIDTH * math.sin(REST)
    y0 = PIVOT[1] + side * FLIPPER_HALF_WIDTH * math.cos(REST)
    return (x, y0 + math.tan(REST) * (x - x0) + side * gap)


# The approach runs on in the flipper's resting face, so the ball rolls onto it without a step;
# the ball falls onto it between the top shelf's end and the stop, which takes its speed. It ends
# over the flipper's root (which does not collide with the frame it turns on), since a ball
# stopped by a raised flipper would stay in a gap between them.
APPROACH = [on_rest_face(-1.0), on_rest_face(PIVOT[0] + 0.02)]
STOP = (-0.64, on_rest_face(-0.64)[1] + 0.24, 0.8)  # the stop's left face, its foot and its top
LANE_WALL = 0.46
LANE_TOP = 0.62
# The plate over the flipper, its lower face from left to right; a ball thrown up strikes it and
# leaves along it.
PLATE = [(-0.3, 0.7), (0.6, 1.15)]
ROOF = (2.25, 1.1, 0.35)  # centre and inner radius of the curve at the top right

# The propellers (body, centre, radius, speed) and the gear; none is in the ball's way.
PROPS = [(4, (0.95, 1.05), 0.3, 2.0), (5, (1.55, -0.75), 0.35, -1.2), (8, (-1.9, -0.55), 0.4, 0.8)]
GEAR = (25, (-1.2, -1.05), 0.22)

COLUMNS = [column(TOP_SHELF, -2.3), column(TOP_SHELF, -1.5), column(APPROACH, -0.72),
           Support(PIVOT[0], PIVOT[1] - 0.08), Support(LANE_WALL + 0.03, -1.1),
           # The post under the flipper's tip, whose top meets it 1.5 cm off, within the skins.
           Support(REST_POST, on_rest_face(REST_POST + 0.03, -1, 0.015)[1]),
           column(LOW_TRACK, 1.0), column(LOW_TRACK, 1.9),
           Support(PROPS[1][1][0], PROPS[1][1][1], width=0.05),
           Support(PROPS[2][1][0], PROPS[2][1][1], width=0.05),
           Support(GEAR[1][0], GEAR[1][1], width=0.05)]
# Rods (x, bottom, top) from above to the stop, the plate, the high shelf through the first
# propeller's hub, and the bonus shelf.
HANGERS = [(STOP[0] + 0.03, STOP[2], ABOVE), (-0.15, face(PLATE, -0.15) + 0.06, ABOVE),
           (0.45, face(PLATE, 0.45) + 0.06, ABOVE),
           (PROPS[0][1][0], face(HIGH_SHELF, PROPS[0][1][0]), ABOVE),
           (1.85, face(BONUS_SHELF, 1.85), ABOVE)]


def frame():
    quads = path(TOP_SHELF) + path(APPROACH) + path(HIGH_SHELF) + path(BONUS_SHELF)
    quads.append(rect(STOP[0], STOP[1], STOP[0] + 0.06, STOP[2]))
    # The end of the approach, off which a ball the flipper knocks back would roll.
    (ax, ay) = APPROACH[0]
    quads.append(rect(ax - 0.06, ay - 0.06, ax, ay + 0.12))
    # The lip at the bonus shelf's start stops a ball rolling off the high shelf, which drops
    # through the gap onto the low track; a harder throw flies over it.
    quads.append(rect(BONUS_SHELF[0][0], BONUS_SHELF[0][1] - 0.06, BONUS_SHELF[0][0] + 0.06, LIP))
    quads += path(LOW_TRACK)
    quads.append(rect(-2.61, 0.95, -2.55, 1.26))  # the stop at the start
    # The pocket's floor under the flipper's tip.
    quads.append(rect(0.1, -1.1, LANE_WALL, -1.04))
    # The bonus cup hangs from the end of the bonus shelf.
    quads.append(rect(1.94, 0.27, 2.0, 0.46))
    quads.append(rect(1.94, 0.27, 2.3, 0.33))
    quads.append(rect(2.3, 0.27, 2.36, CUP_WALL))
    # The outer wall with the roof that catches a ball thrown over everything and turns it down
    # the channel behind the bonus cup into the ordinary cup, whose floor hangs from the wall.
    rx, ry, rr = ROOF
    quads.append(rect(rx + rr, FLOOR, rx + rr + 0.06, ry))
    quads += arc(rx, ry, rr, 0, 90, 0.06, 8)
    quads.append(rect(1.5, ry + rr, rx, ry + rr + 0.06))
    quads.append(rect(1.94, -0.65, rx + rr, -0.59))
    return quads


def slick():
    """The lane's wall and the plate over the flipper."""
    (x0, y0), (x1, y1) = PLATE
    # The wall's top bends away to the right, so a ball thrown up along its face leaves it
    # without catching its corner.
    bend = LANE_TOP - 0.12
    return [rect(LANE_WALL, -1.1, LANE_WALL + 0.06, bend),
            [(LANE_WALL, bend), (LANE_WALL + 0.06, bend), (LANE_WALL + 0.16, LANE_TOP),
             (LANE_WALL + 0.1, LANE_TOP)],
            [(x0, y0), (x1, y1), (x1, y1 + 0.06), (x0, y0 + 0.06)]]


def foot(x, half):
    return [(x - half, FLOOR), (x + half, FLOOR), (x + half * 0.4, FLOOR + 0.05),
            (x - half * 0.4, FLOOR + 0.05)]


def supports(world):
    ground(world, GROUND, FLOOR, COLUMNS, **TRACK)
    rods = [Polygon(rect(x - 0.015, bottom, x + 0.015, top), **ROD) for x, bottom, top in HANGERS]
    world.body(RODS, "static", 0, 0, rods)
    bank = [(-3.0, FLOOR), (-2.4, FLOOR), (-2.6, FLOOR + 0.12), (-3.0, FLOOR + 0.2)]
    mound = [(2.3, FLOOR), (3.0, FLOOR), (3.0, FLOOR + 0.18), (2.6, FLOOR + 0.1)]
    feet = [foot(c.x, 0.09) for c in COLUMNS] + [foot(ROOF[0] + ROOF[2] + 0.03, 0.12)]
    world.body(LAND, "static", 0, 0, [Polygon(q, **TRACK) for q in feet + [bank, mound]])


def machine(world):
    flipper(world, 6, FRAME, PIVOT, FLIPPER_LENGTH, FLIPPER_LIMITS, FLIPPER_SPEED, torque=20,
            root=FLIPPER_HALF_WIDTH, tip=FLIPPER_HALF_WIDTH)
    sensor(world, 23, (PIVOT[0] + 0.31, PIVOT[1] - 0.08), (0.3, 0.22))
    for (bid, at, radius, speed), jid in zip(PROPS, (2, None, None)):
        fan(world, jid, bid, at, radius=radius, speed=speed, decor=True)
    return the_gear(world)


def the_gear(world):
    bid, at, radius = GEAR
    return gear(world, bid, at, radius, teeth=12, motor=(50, -0.5, True))


def route_sensors(world):
    sensor(world, 28, (-0.02, -0.45), (0.38, 0.05))  # along the flipper: waypoint 1, ready
    sensor(world, 32, (0.09, 0.15), (0.35, 0.06))    # up under the plate: waypoint 2
    sensor(world, 27, (0.9, face(HIGH_SHELF, 0.9) + 0.12), (0.06, 0.1))  # left on the high shelf
    sensor(world, 42, (2.48, 0.55), (0.1, 0.05))     # the channel: waypoint 3
    sensor(world, 31, (2.48, 0.0), (0.1, 0.05))      # ordinary exit point: waypoint 4, no return
    sensor(world, 14, (2.27, -0.52), (0.3, 0.08))    # ordinary exit
    sensor(world, 26, (2.13, 0.55), (0.15, 0.06))    # the bonus cup's mouth: bonus exit point
    sensor(world, 10, (1.69, 0.6), (0.04, 0.08))     # a ball left on the bonus shelf
    sensor(world, 22, (2.12, 0.4), (0.15, 0.08))     # bonus exit
    sensor(world, 17, (1.62, -0.06), (0.05, 0.14))   # the low track: the secret exit
    sensor(world, 12, (-0.5, FLOOR + 0.1), (0.18, 0.08))  # the drain under the flipper's pivot
    sensor(world, 20, (1.5, FLOOR + 0.1), (0.9, 0.08))    # the floor under the low track


def world():
    w = World("14", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(FRAME, "static", 0, 0, [Polygon(q, **TRACK) for q in frame()] +
           [Polygon(q, **SLICK) for q in slick()])
    supports(w)
    machine(w)
    route_sensors(w)
    start = (-2.4, face(TOP_SHELF, -2.4) + 0.11)
    w.body(55, "dynamic", *start, [Circle(0.1, density=1, friction=0.3, restitution=0.1)],
           bullet=True)
    return w


def meshes():
    props = {f"lvl/14-prop-{n}.mesh": body_source(
        f"Level 14's propeller {n} (body {bid}), drawn from its fixtures.", "14.ser", [bid],
        (2 * radius + 0.04, 2 * radius + 0.04), frame=True, every=True)
        for n, (bid, _, radius, _) in enumerate(PROPS, 1)}
    return {
        **props,
        "lvl/14-gear.mesh": gear_mesh("14.ser", the_gear(World("14", bodies=BODIES)),
                                       "Level 14's gear (body 25), drawn from its fixtures."),
        "lvl/14-flipper.mesh": body_source(
            "Level 14's flipper in its own frame, the pivot 0.2 m left of the picture's middle.",
            "14.ser", [6], (1.08, 0.2), (0.2, 0), frame=True, every=True),
        "fg/14.mesh": body_source(
            "Level 14's foreground: the shelves, chute, hood, lane and cups (body 1), the ground "
            "with its columns (body 2), the rods from above (body 3) and the feet and banks (body 7).",
            "14.ser", [FRAME, GROUND, RODS, LAND], (6, 5), every=True),
    }
