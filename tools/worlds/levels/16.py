"""The machine of level 16: the ball waits on the top-left shelf behind the first door; opened, it
rolls down a chute onto the flipper and comes to rest against the second door. Opening that door
lets it roll along the low track to the ordinary exit; a flip throws it up into the curved hood,
which turns it onto the hidden high shelf (the bonus route) and down to the exit cup on the right.
A ball on the raised flipper rolls off its pivot into the drain.

The tracks stand on columns from the ground wherever no ball passes; the hood and the high shelf
hang on rods from above the screen, which collide with nothing."""

from kit.fixtures import Circle, Polygon
from kit.parts.door import door
from kit.parts.flipper import flipper
from kit.parts.ground import Support, column, face, ground
from kit.parts.reveal import reveal
from kit.parts.sensor import sensor
from kit.shapes import arc, box, path, rect
from kit.world import World

# The ids the level's definition names.
BODIES = [10, 12, 15, 17, 19, 20, 23, 24, 28, 29, 30, 32, 34, 35, 42, 43, 55, 1001]

FRAME, GROUND, RODS, LAND = 1, 2, 3, 4
FLOOR = -1.55
ABOVE = 2.5  # the top of the scene, out of sight in every window shape
TRACK = dict(friction=0.2, restitution=0.05)
ROD = dict(density=1, category=2, mask=0)

# The running faces, from left to right.
TOP_SHELF = [(-2.7, 1.05), (-1.5, 0.73), (-0.75, 0.5)]
CHUTE = [(-0.75, 0.5), (-0.45, -0.05), (-0.38, -0.25)]
LOW_TRACK = [(0.3, -0.98), (1.2, -1.2), (2.0, -1.35)]
HIGH_SHELF = [(0.46, 0.62), (1.7, 0.47), (2.25, 0.35)]

# The flipper points right from its pivot and rests tilted down towards the second door.
PIVOT = (-0.37, -0.62)
FLIPPER_LENGTH = 0.72
FLIPPER_LIMITS = (-0.35, 0.5)
FLIPPER_SPEED = -30
FIRST_HINGE = (-1.55, 1.15)
SECOND_HINGE = (0.42, -0.52)
WHEEL = (-1.9, 0.35)  # the first door's wheel, clear of the proverb's balloon
HOOD = (0.72, 0.45, 0.55)  # centre and inner radius of the curve over the flipper


DOOR_LENGTH = 0.36  # the length the door picture is drawn for
# The columns; the one under the chute is the drain's left wall, the one under the pivot its
# right; one carries the first door's wheel.
COLUMNS = [column(TOP_SHELF, -2.3), column(TOP_SHELF, -1.2), column(CHUTE, -0.72),
           Support(PIVOT[0], PIVOT[1] - 0.08), Support(WHEEL[0], WHEEL[1]),
           column(LOW_TRACK, 0.9), column(LOW_TRACK, 1.6), Support(2.2, -1.45),
           Support(2.55, 0.17)]
# Rods (x, bottom, top) from above to the first door's hinge, the hood and the shelf.
HANGERS = [(FIRST_HINGE[0], FIRST_HINGE[1], ABOVE), (0.3, 0.95, ABOVE),
           (1.2, face(HIGH_SHELF, 1.2), ABOVE), (2.0, face(HIGH_SHELF, 2.0), ABOVE)]


def frame():
    hx, hy, hr = HOOD
    quads = path(TOP_SHELF) + path(CHUTE) + path(LOW_TRACK) + path(HIGH_SHELF)
    # The stop at the start and the wall left of the drain.
    quads.append(rect(-2.76, 0.99, -2.7, 1.3))
    # The hood over the flipper: up from the lane's right side and over onto the high shelf.
    quads += arc(hx, hy, hr, 180, 95, 0.06, 8)
    quads.append(rect(hx - hr - 0.06, -0.1, hx - hr, hy))
    # The lane's right wall, from the second door's hinge up to the high shelf.
    quads.append(rect(0.46, -0.55, 0.52, 0.62))
    # The exit cups: the ordinary one at the end of the low track, the bonus one under the shelf.
    quads.append(box(2.2, -1.42, 0.2, 0.03))
    quads.append(rect(2.4, -1.45, 2.46, -1.1))
    quads.append(box(2.45, 0.2, 0.18, 0.03))
    quads.append(rect(2.63, 0.17, 2.69, 1.0))
    return quads


def foot(x, half):
    return [(x - half, FLOOR), (x + half, FLOOR), (x + half * 0.4, FLOOR + 0.05),
            (x - half * 0.4, FLOOR + 0.05)]


def supports(world):
    ground(world, GROUND, FLOOR, COLUMNS, **TRACK)
    rods = [Polygon(rect(x - 0.015, bottom, x + 0.015, top), **ROD) for x, bottom, top in HANGERS]
    world.body(RODS, "static", 0, 0, rods)
    feet = [foot(c.x, 0.09) for c in COLUMNS]
    bank = [(-3.0, FLOOR), (-2.4, FLOOR), (-2.6, FLOOR + 0.12), (-3.0, FLOOR + 0.2)]
    mound = [(2.75, FLOOR), (3.0, FLOOR), (3.0, FLOOR + 0.16), (2.85, FLOOR + 0.1)]
    world.body(LAND, "static", 0, 0, [Polygon(q, **TRACK) for q in feet + [bank, mound]])


def doors(world):
    door(world, 17, FRAME, FIRST_HINGE, DOOR_LENGTH, 1.4, wheel=(34, WHEEL, 0.066), density=0.3)
    sensor(world, 19, (FIRST_HINGE[0], FIRST_HINGE[1] - 0.22), (0.2, 0.25))
    door(world, 23, FRAME, SECOND_HINGE, DOOR_LENGTH, 1.4)
    sensor(world, 28, (SECOND_HINGE[0] + 0.01, -0.72), (0.14, 0.22))


def flippers(world):
    flipper(world, 12, FRAME, PIVOT, FLIPPER_LENGTH, FLIPPER_LIMITS, FLIPPER_SPEED, torque=20)
    sensor(world, 15, (PIVOT[0] + 0.31, PIVOT[1] - 0.08), (0.3, 0.22))


def route_sensors(world):
    sensor(world, 42, (-1.2, face(TOP_SHELF, -1.2) + 0.1), (0.06, 0.14))   # past the first door: waypoint 1
    sensor(world, 43, (-0.55, 0.2), (0.16, 0.18))    # the chute: waypoint 2
    sensor(world, 10, (0.9, -1.0), (0.06, 0.14))    # the low track: ordinary route
    sensor(world, 20, (1.75, -1.2), (0.06, 0.16))   # ordinary exit point: waypoint 3, no return
    sensor(world, 24, (2.2, -1.3), (0.12, 0.08))    # ordinary exit
    sensor(world, 29, (1.2, 0.75), (0.08, 0.28))    # the high shelf: bonus exit point
    sensor(world, 30, (2.32, 0.7), (0.06, 0.35))   # no return over the bonus cup
    sensor(world, 32, (2.45, 0.32), (0.12, 0.08))   # bonus exit
    sensor(world, 35, (-0.5, FLOOR + 0.1), (0.18, 0.08))  # the drain under the flipper's pivot


def world():
    w = World("16", gravity=(0, -9.8), bodies=BODIES)
    w.body(FRAME, "static", 0, 0, [Polygon(q, **TRACK) for q in frame()])
    supports(w)
    doors(w)
    flippers(w)
    route_sensors(w)
    hx, hy, hr = HOOD
    reveal(w, [(hx - hr - 0.08, 0.3), (hx - hr - 0.08, hy), (hx, hy + hr + 0.1), (2.75, 1.05),
               (2.75, 0.1), (0.55, 0.3)])
    start = (-2.45, face(TOP_SHELF, -2.45) + 0.11)
    w.body(55, "dynamic", *start, [Circle(0.1, density=1, friction=0.3, restitution=0.1)],
           bullet=True)
    return w
