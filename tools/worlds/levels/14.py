"""The machine of level 14: the ball rolls from the top-left shelf down a chute onto the flipper
and comes to rest against the lane's wall. A flip throws it up the lane into the curved hood,
which turns it onto the high shelf under the first propeller. The shelf breaks off over a gap: a
ball flipped from rest drops through it onto the ordinary track and rolls past the second
propeller into the ordinary cup. Flipped as it rolls in, it flies harder: across the gap onto the
bonus shelf and into the cup at its end, or over the bonus shelf into the roof at the top right,
which turns it down the channel behind the bonus cup (the secret exit) into the ordinary cup.
A ball on the raised flipper rolls off its pivot into the drain.

The tracks stand on columns from the ground wherever no ball passes; the hood, the high shelf
and the first propeller hang on rods from above the screen, which collide with nothing. The
propellers and the gear turn by their motors, clear of the ball's way."""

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
ROD = dict(density=1, category=2, mask=0)

# The running faces, from left to right.
TOP_SHELF = [(-2.55, 1.01), (-1.5, 0.73), (-0.75, 0.5)]
CHUTE = [(-0.75, 0.5), (-0.45, -0.05), (-0.38, -0.25)]
HIGH_SHELF = [(0.46, 0.62), (1.25, 0.55)]
BONUS_SHELF = [(1.65, 0.5), (2.0, 0.46)]
LOW_TRACK = [(0.75, 0.1), (1.5, -0.12), (2.0, -0.31)]

# The flipper points right from its pivot and rests tilted down towards the lane's wall.
PIVOT = (-0.37, -0.62)
FLIPPER_LENGTH = 0.72
FLIPPER_LIMITS = (-0.35, 0.5)
FLIPPER_SPEED = -30
LANE_WALL = 0.46
HOOD = (0.72, 0.45, 0.55)  # centre and inner radius of the curve over the flipper
ROOF = (2.25, 1.1, 0.35)  # centre and inner radius of the curve at the top right

# The propellers (body, centre, radius, speed) and the gear; none is in the ball's way.
PROPS = [(4, (0.95, 1.05), 0.3, 2.0), (5, (1.55, -0.75), 0.35, -1.2), (8, (-1.9, -0.55), 0.4, 0.8)]
GEAR = (25, (-1.2, -1.05), 0.22)

COLUMNS = [column(TOP_SHELF, -2.3), column(TOP_SHELF, -1.5), column(CHUTE, -0.72),
           Support(PIVOT[0], PIVOT[1] - 0.08), Support(LANE_WALL + 0.03, -1.1),
           column(LOW_TRACK, 1.0), column(LOW_TRACK, 1.9),
           Support(PROPS[1][1][0], PROPS[1][1][1], width=0.05),
           Support(PROPS[2][1][0], PROPS[2][1][1], width=0.05),
           Support(GEAR[1][0], GEAR[1][1], width=0.05)]
# Rods (x, bottom, top) from above to the hood, the shelves and the first propeller.
HANGERS = [(0.3, 0.95, ABOVE), (PROPS[0][1][0], PROPS[0][1][1], ABOVE),
           (1.85, face(BONUS_SHELF, 1.85), ABOVE)]


def frame():
    hx, hy, hr = HOOD
    quads = path(TOP_SHELF) + path(CHUTE) + path(HIGH_SHELF) + path(BONUS_SHELF)
    quads += path(LOW_TRACK)
    quads.append(rect(-2.61, 0.95, -2.55, 1.26))  # the stop at the start
    quads += arc(hx, hy, hr, 180, 95, 0.06, 8)
    quads.append(rect(hx - hr - 0.06, -0.1, hx - hr, hy))
    # The pocket's floor under the flipper's tip.
    quads.append(rect(0.1, -1.1, LANE_WALL, -1.04))
    # The bonus cup hangs from the end of the bonus shelf.
    quads.append(rect(1.94, 0.27, 2.0, 0.46))
    quads.append(rect(1.94, 0.27, 2.3, 0.33))
    quads.append(rect(2.3, 0.27, 2.36, 0.85))
    # The outer wall with the roof that catches a ball thrown over everything and turns it down
    # the channel behind the bonus cup into the ordinary cup, whose floor hangs from the wall.
    rx, ry, rr = ROOF
    quads.append(rect(rx + rr, FLOOR, rx + rr + 0.06, ry))
    quads += arc(rx, ry, rr, 0, 90, 0.06, 8)
    quads.append(rect(1.5, ry + rr, rx, ry + rr + 0.06))
    quads.append(rect(1.94, -0.65, rx + rr, -0.59))
    return quads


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
    flipper(world, 6, FRAME, PIVOT, FLIPPER_LENGTH, FLIPPER_LIMITS, FLIPPER_SPEED, torque=20)
    sensor(world, 23, (PIVOT[0] + 0.31, PIVOT[1] - 0.08), (0.3, 0.22))
    for (bid, at, radius, speed), jid in zip(PROPS, (2, None, None)):
        fan(world, jid, bid, at, radius=radius, speed=speed, decor=True)
    return the_gear(world)


def the_gear(world):
    bid, at, radius = GEAR
    return gear(world, bid, at, radius, teeth=12, motor=(50, -0.5, True))


def route_sensors(world):
    sensor(world, 28, (0.3, -0.9), (0.12, 0.12))     # the ball at rest on the flipper: waypoint 1
    sensor(world, 32, (0.31, 0.15), (0.13, 0.06))    # up the lane: waypoint 2
    sensor(world, 27, (1.15, 0.66), (0.06, 0.1))     # a ball left on the high shelf
    sensor(world, 42, (1.62, -0.06), (0.05, 0.14))   # the low track: waypoint 3
    sensor(world, 31, (1.85, -0.12), (0.05, 0.15))    # ordinary exit point: waypoint 4, no return
    sensor(world, 14, (2.27, -0.52), (0.3, 0.08))    # ordinary exit
    sensor(world, 26, (1.8, 0.6), (0.05, 0.15))     # over the bonus shelf: bonus exit point
    sensor(world, 10, (1.69, 0.6), (0.04, 0.08))    # a ball left on the bonus shelf
    sensor(world, 22, (2.12, 0.4), (0.15, 0.08))     # bonus exit
    sensor(world, 17, (2.48, 0.7), (0.1, 0.15))      # the channel: the secret exit
    sensor(world, 12, (-0.5, FLOOR + 0.1), (0.18, 0.08))  # the drain under the flipper's pivot
    sensor(world, 20, (1.5, FLOOR + 0.1), (0.9, 0.08))    # the floor under the low track


def world():
    w = World("14", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    # The lane's wall is slick, so a ball resting against it leaves the flipper the same way
    # whatever spin it came in with.
    lane = Polygon(rect(LANE_WALL, -1.1, LANE_WALL + 0.06, 0.62), friction=0, restitution=0.05)
    w.body(FRAME, "static", 0, 0, [Polygon(q, **TRACK) for q in frame()] + [lane])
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
