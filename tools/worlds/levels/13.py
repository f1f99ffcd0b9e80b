"""The machine of level 13: a short plunger in a tube whose curved top throws the ball onto a
track running down to a door; the door opens to a tap and lets the ball roll on to the exit cup
on the floor. A full pull flies the ball over the track onto a high shelf that carries it to a
second exit at the top right (the bonus route, hidden behind the reveal polygon until found).

The tube, the tracks and the shelf stand on columns from the ground wherever no ball passes."""

from kit.fixtures import Circle, Polygon
from kit.parts.door import door
from kit.parts.ground import column, face, ground
from kit.parts.plunger import plunger as plunger_assembly
from kit.parts.reveal import reveal
from kit.parts.sensor import sensor
from kit.parts.tube import hooded_tube, lintel
from kit.shapes import path, rect
from kit.world import World

# The ids the level's definition names.
BODIES = [1, 3, 5, 8, 12, 15, 17, 18, 19, 20, 23, 24, 38, 55, 100, 111, 116, 117, 118, 119,
          124, 125, 1001]

# The plunger: base 111 on the floor, head 100 on its prismatic joint; the tube around them.
PX = -2.4
BASE_Y = -1.35
HEAD_Y = -0.95
TRAVEL = 0.22
TRACK = dict(friction=0.2, restitution=0.05)

# The tube and tracks (body 1, the door's ground too), the ground with its columns (body 2), the
# land on it, a bank and a mound (body 4), and the rod the high shelf hangs on (body 6, which
# collides with nothing).
FRAME, GROUND, LAND, ROD = 1, 2, 4, 6
FLOOR = BASE_Y - 0.05
# The running faces, from left to right: the track down to the door and on to the drop, and the
# high shelf of the bonus route down to its cup.
TRACK_RUN = [(PX + 0.16, 0.45), (-1.6, 0.2), (-0.9, 0.02), (0.0, -0.12), (0.3, -0.14),
             (1.5, -0.5)]
HIGH_SHELF = [(-1.35, 0.56), (0.4, 0.42), (2.2, 0.26), (2.45, 0.26)]
DOOR_HINGE = (0.15, 0.2)
DOOR_LENGTH = 0.29
WHEEL = (0.45, 0.17)
ABOVE = 2.5  # the top of the scene, out of sight in every window shape


# Under the track wherever the ball does not drop; under the high shelf right of the drop and by
# its cup.
COLUMNS = [column(TRACK_RUN, -1.6), column(TRACK_RUN, -0.9), column(TRACK_RUN, 0.3),
           column(TRACK_RUN, 1.1), column(HIGH_SHELF, 2.2)]


def frame():
    quads = hooded_tube(PX, FLOOR)
    quads += path(TRACK_RUN)
    # The door's lintel, hanging from the high shelf, and the bracket that carries its wheel.
    quads += lintel(DOOR_HINGE, HIGH_SHELF, WHEEL[0])
    quads += path(HIGH_SHELF)
    # The wall at the end of the high shelf, standing on the ground.
    quads.append(rect(2.45, FLOOR, 2.51, 0.6))
    # Exit cup on the floor at the bottom right.
    quads.append(rect(1.6, FLOOR, 1.66, -1.2))
    quads.append(rect(2.2, FLOOR, 2.26, -0.9))
    return quads


def plunger(world):
    plunger_assembly(world, 1, PX, BASE_Y, HEAD_Y, TRAVEL, long=False, base=11)
    # The plunger's hit mask, also the sensor that the ball is back on the plunger.
    sensor(world, 8, (PX, HEAD_Y), (0.16, 0.3))


def supports(world):
    ground(world, GROUND, FLOOR, COLUMNS, **TRACK)
    feet = [[(x - 0.09, FLOOR), (x + 0.09, FLOOR), (x + 0.036, FLOOR + 0.05),
             (x - 0.036, FLOOR + 0.05)] for x in [c.x for c in COLUMNS] + [PX + 0.19]]
    bank = [(-3.0, FLOOR), (-2.62, FLOOR), (-2.62, -1.15), (-2.8, -1.05), (-3.0, -1.02)]
    mound = [(2.51, FLOOR), (3.0, FLOOR), (3.0, -1.1), (2.78, -1.16), (2.51, -1.3)]
    world.body(LAND, "static", 0, 0, [Polygon(q, **TRACK) for q in feet + [bank, mound]])
    x = HIGH_SHELF[0][0] + 0.05
    world.body(ROD, "static", 0, 0, [Polygon(rect(x - 0.015, face(HIGH_SHELF, x) - 0.03, x + 0.015,
                                                    ABOVE), density=1, category=2, mask=0)])


def the_door(world):
    door(world, 3, FRAME, DOOR_HINGE, DOOR_LENGTH, 1.4, wheel=(18, WHEEL, 0.1))
    sensor(world, 5, (DOOR_HINGE[0], DOOR_HINGE[1] - 0.12), (0.2, 0.25))


def route_sensors(world):
    sensor(world, 38, (-1.6, 0.32), (0.06, 0.14))   # on the track below the tube: waypoint 1
    sensor(world, 23, (-0.6, 0.08), (0.06, 0.14))   # before the door: waypoint 2
    sensor(world, 24, (-0.15, 0.0), (0.12, 0.1))    # rests against the closed door
    sensor(world, 17, (1.9, -0.8), (0.26, 0.2))     # exit point: waypoint 3, no return
    sensor(world, 15, (1.93, -1.25), (0.2, 0.1))    # exit
    sensor(world, 12, (-0.6, 0.6), (0.06, 0.14))    # the high shelf: bonus route
    sensor(world, 19, (1.3, 0.44), (0.06, 0.14))    # further along it: no return
    sensor(world, 20, (2.33, 0.38), (0.1, 0.1))     # the bonus route's exit


def world():
    w = World("13", gravity=(0, -9.8), bodies=BODIES)
    w.body(FRAME, "static", 0, 0, [Polygon(q, **TRACK) for q in frame()])
    supports(w)
    plunger(w)
    the_door(w)
    route_sensors(w)
    reveal(w, [(-1.42, 0.45), (-1.42, 0.82), (2.52, 0.16), (2.52, 0.6)])
    w.body(55, "dynamic", PX, HEAD_Y + 0.04 + 0.1,
           [Circle(0.1, density=1, friction=0.3, restitution=0.1)], bullet=True)
    return w
