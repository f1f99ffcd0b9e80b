"""The machine of level 55, in a room open to the dusk under an arcade: the ball waits on a
high shelf against a door; tapped open, the door lets it roll to the shelf's end, fly onto a
ledge below, drop off the ledge's far end against the right wall onto the lowest track and roll
back left into the exit cup. A basket hangs on a long chain from the ceiling over the right
wall, held still (a static body) until the calendar frees it: it then swings, clear of every
track. A slow train of gears turns under the ceiling; a sitar player sits on a dais in the
middle and a stele with the sun's relief stands at the left, where the tip shows.

The shelves stand on columns from the floor, the ledge on the cup's wall with a brace, the
lowest track on the right wall; the door, its wheel and the gears hang from the ceiling beam."""

import math

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source, mm, source
from kit.parts import gear as gears
from kit.parts.door import door
from kit.parts.ground import column, face, ground
from kit.parts.sensor import sensor
from kit.shapes import ccw, rect, seg
from kit.world import World

# The ids the level's definition names.
BODIES = [1, 2, 3, 4, 5, 6, 12, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
          32, 33, 34, 36, 55]
JOINTS = [5]

BALL_R = 0.1
TRACK = dict(friction=0.2, restitution=0.05)
FLOOR = -1.6
ABOVE = 2.5  # the ceiling, out of sight in every window shape

# The ground with its columns (body 1); the tracks and walls, each one polygon (24 to 34).
GROUND, HANGERS = 1, 6
HIGH_SHELF = [(-2.78, 1.45), (0.8, 0.85)]
LEDGE = [(0.55, 0.46), (2.15, 0.18)]
LOW_TRACK = [(1.1, -0.82), (2.45, -0.45)]
DAIS = [(-1.25, -0.4), (-0.05, -0.4)]
RIGHT_WALL = (2.45, 2.51)
CUP_LEFT = (0.59, 0.65)
CUP_RIGHT = (1.19, 1.25)
BEAM_Y = 1.72

# The door hangs from the beam over the high shelf, its wheel at the beam's end.
DOOR_HINGE = (-1.95, BEAM_Y - 0.05)
DOOR_HALF_WIDTH = 0.04
DOOR_LENGTH = round(DOOR_HINGE[1] - face(HIGH_SHELF, DOOR_HINGE[0]) - 0.03, 3)
WHEEL = ((-1.64, BEAM_Y - 0.1), 0.099)

# The basket hangs from a pivot under the ceiling, held a little off the vertical so that it
# swings once it is freed.
BASKET = (2.0, 1.42)
BASKET_CHAIN = 3.6
BASKET_ANGLE = 0.05
BASKET_SCALE = 0.75

# The gear train under the ceiling: joint 5 turns the first gear slowly, the others follow.
GEAR_5 = (1.35, 1.5)
FAN_SPEED = 0.03
BACK_GEAR = ((1.55, -0.2), 0.45)

STELE = (-2.2, FLOOR + 0.5)
STELE_OUTLINE = [(-0.32, -0.5), (0.32, -0.5), (0.32, 0.3), (0.22, 0.44), (0, 0.5),
                 (-0.22, 0.44), (-0.32, 0.3)]


def tracks(world):
    """The polygons of the machine, one fixture each, drawn by the level's polygon objects."""
    def piece(bid, points, **fields):
        world.body(bid, "static", 0, 0, [Polygon(ccw(points), **{**TRACK, **fields})])
    piece(24, seg(*HIGH_SHELF[0], *HIGH_SHELF[1]))
    piece(25, seg(*LEDGE[0], *LEDGE[1]))
    piece(26, seg(*LOW_TRACK[0], *LOW_TRACK[1]))
    piece(27, rect(RIGHT_WALL[0], FLOOR, RIGHT_WALL[1], 0.9))
    piece(28, rect(DAIS[0][0], DAIS[0][1] - 0.06, DAIS[1][0], DAIS[0][1]))
    # The cup's walls carry the ledge and the low track.
    piece(29, rect(CUP_LEFT[0], FLOOR, CUP_LEFT[1], face(LEDGE, CUP_LEFT[1]) - 0.03))
    piece(30, rect(CUP_RIGHT[0], FLOOR, CUP_RIGHT[1], face(LOW_TRACK, CUP_RIGHT[1]) - 0.03))
    piece(31, rect(-2.84, FLOOR, HIGH_SHELF[0][0], BEAM_Y + 0.06))
    piece(32, rect(HIGH_SHELF[0][0], BEAM_Y, -1.5, BEAM_Y + 0.06))
    # The door's hinge plate and the ledge's brace collide with nothing.
    x = DOOR_HINGE[0]
    piece(33, rect(x - 0.03, DOOR_HINGE[1] - 0.03, x + 0.03, BEAM_Y), mask=0)
    piece(34, seg(CUP_LEFT[1] - 0.01, 0.04, 1.25, face(LEDGE, 1.25) - 0.02, 0.05), mask=0)


def supports(world, hung):
    """The floor and its columns; rods from the ceiling to the beam's end and the gears' hubs."""
    columns = [column(HIGH_SHELF, -1.45), column(HIGH_SHELF, 0.05),
               column(DAIS, DAIS[0][0] + 0.05), column(DAIS, DAIS[1][0] - 0.05)]
    ground(world, GROUND, FLOOR, columns, **TRACK)
    hubs = [(-1.53, BEAM_Y + 0.03)] + [g.at for g in hung]
    world.body(HANGERS, "static", 0, 0, [Polygon(rect(x - 0.015, y, x + 0.015, ABOVE), mask=0)
                                         for x, y in hubs])


def the_door(world):
    door(world, 12, 24, DOOR_HINGE, DOOR_LENGTH, 1.4, half_width=DOOR_HALF_WIDTH, density=0.1,
         wheel=(36, *WHEEL))
    sensor(world, 2, (DOOR_HINGE[0], DOOR_HINGE[1] - DOOR_LENGTH / 2), (0.2, 0.25))


def basket_fixtures():
    """The bowl's foot and sides in the basket's frame, as the shared basket mesh draws them at
    scale 0.75 (its bowl from 60 to 290 thousandths up an 840 high box, 440 wide)."""
    def point(x, y):
        return ((x - 220) * BASKET_SCALE / 1000, (y - 420) * BASKET_SCALE / 1000)
    fields = dict(density=2, friction=0.4)
    foot = [point(110, 60), point(330, 60), point(330, 90), point(110, 90)]
    left = [point(40, 290), point(110, 60), point(140, 60), point(74, 290)]
    right = [point(366, 290), point(300, 60), point(330, 60), point(400, 290)]
    return [Polygon(ccw(p), **fields) for p in (foot, left, right)]


def basket(world):
    """Body 3 on a revolute joint to a hidden pivot under the ceiling, static in the file."""
    pivot = (BASKET[0] + BASKET_CHAIN * math.sin(BASKET_ANGLE),
             BASKET[1] + BASKET_CHAIN * math.cos(BASKET_ANGLE))
    anchor = world.body(world.hidden_body("the basket"), "static", *pivot, owner="the basket")
    world.body(3, "static", *BASKET, basket_fixtures(), angle=BASKET_ANGLE)
    world.revolute(world.hidden_joint("the basket"), anchor, 3, (0, 0), (0, BASKET_CHAIN),
                   owner="the basket")


def gear_train(world):
    first = gears.gear(world, 5, GEAR_5, 0.2, teeth=12, jid=5, motor=(20, FAN_SPEED, True))
    return gears.train(world, first, [(16, 0.1, 6), (17, 0.15, 9), (18, 0.1, 6)],
                       directions=[math.pi, math.pi - 0.5, math.pi + 0.6])


def background_gear(world):
    """Body 19: a wheel of the back wall, turning with nothing and touching nothing."""
    (x, y), radius = BACK_GEAR
    anchor = world.body(world.hidden_body("the back gear"), "static", x, y,
                        owner="the back gear")
    world.body(19, "dynamic", x, y, [Circle(radius, density=1, mask=0)])
    world.revolute(world.hidden_joint("the back gear"), anchor, 19, (0, 0), (0, 0),
                   motor=(5, -FAN_SPEED * 0.5, True), owner="the back gear")


def route_sensors(world):
    sensor(world, 20, (-1.2, face(HIGH_SHELF, -1.2) + 0.12), (0.06, 0.14))  # waypoint 1
    sensor(world, 23, (2.1, face(LOW_TRACK, 2.1) + 0.12), (0.06, 0.14))     # no return
    sensor(world, 21, (1.5, face(LOW_TRACK, 1.5) + 0.12), (0.06, 0.14))     # exit point
    sensor(world, 22, ((CUP_LEFT[1] + CUP_RIGHT[0]) / 2, FLOOR + 0.1), (0.26, 0.1))  # exit


def world():
    w = World("55", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    tracks(w)
    supports(w, gear_train(w))
    the_door(w)
    basket(w)
    background_gear(w)
    # The stele stands against the back wall, in its tones rather than black, out of the ball's
    # way: a sensor, so that it is no ground.
    w.body(4, "static", *STELE, [Polygon(STELE_OUTLINE, sensor=True)])
    route_sensors(w)
    start = -2.6
    w.body(55, "dynamic", start, face(HIGH_SHELF, start) + BALL_R + 0.01,
           [Circle(BALL_R, density=1, friction=0.3, restitution=0.1)], bullet=True)
    return w


def door_leaf():
    """The door leaf, drawn upside down at half size: the level turns it by pi and doubles it on
    body 12, whose origin is the hinge, so it covers the leaf hanging from there."""
    width, height = 4 * DOOR_HALF_WIDTH, DOOR_LENGTH
    half_w, half_l = DOOR_HALF_WIDTH / 2, DOOR_LENGTH / 2
    cx, cy = width / 2, height / 2
    leaf = ('{"rect", x = %s, y = %s, w = %s, h = %s, r = %s, holes = {{"circle", x = %s, '
            'y = %s, r = %s}}}' % (mm(cx - half_w), mm(cy), mm(2 * half_w), mm(half_l),
                                   mm(half_w * 0.6), mm(cx), mm(cy + half_w), mm(half_w * 0.4)))
    return source("Level 55's door leaf, turned by pi and drawn at scale 2 on body 12.",
                  round(width * 1000), round(height * 1000), [leaf])


def arcade():
    """The back wall's arcade over the sill at height 0: columns with capitals and round arches
    between them, and the wall above the arches up to the ceiling."""
    def at(x, y):
        return f"{mm(x + 3)}, {mm(y + 2.5)}"
    columns = [-2.25, -0.75, 0.75, 2.25]
    spring, radius, half = 1.45, 0.75, 0.07
    shapes = []
    for x in columns:
        shapes.append('{"rect", x = %s, y = %s, w = %s, h = %s}' % (
            mm(x - half + 3), mm(2.5), mm(2 * half), mm(spring - 0.08)))
        shapes.append('{"rect", x = %s, y = %s, w = %s, h = %s, r = 10}' % (
            mm(x - 0.12 + 3), mm(spring - 0.08 + 2.5), mm(0.24), mm(0.08)))
    centres = [-3.0] + [(a + b) / 2 for a, b in zip(columns, columns[1:])] + [3.0]
    for left, right in zip(centres, centres[1:]):
        # The wall between two arches down to the capital of the column between them.
        points = [(left, 2.5)]
        points += [(left + radius * math.cos(math.radians(a)), spring + radius *
                    math.sin(math.radians(a))) for a in range(90, -1, -10)]
        points += [(right - radius, spring)]
        points += [(right + radius * math.cos(math.radians(a)), spring + radius *
                    math.sin(math.radians(a))) for a in range(180, 89, -10)]
        points += [(right, 2.5)]
        shapes.append('{"polygon", points = {%s}}' % ", ".join(at(x, y) for x, y in points))
    return source("Level 55's arcade: columns and arches over the sill, the wall above them.",
                  6000, 5000, shapes)


def meshes():
    return {
        "lvl/55-door.mesh": door_leaf(),
        "lvl/55-arcade.mesh": arcade(),
        "lvl/55-gear-5.mesh": body_source("Level 55's first gear (body 5), from its fixtures.",
                                          "55.ser", [5], (0.5, 0.5), frame=True),
        "lvl/55-gear-16.mesh": body_source("Level 55's small gears (bodies 16 and 18).",
                                           "55.ser", [16], (0.3, 0.3), frame=True),
        "lvl/55-gear-17.mesh": body_source("Level 55's middle gear (body 17).", "55.ser",
                                           [17], (0.4, 0.4), frame=True),
        "fg/55.mesh": body_source("Level 55's foreground: the floor and columns (body 1), the rods from the "
                                  "ceiling (body 6).", "55.ser", [GROUND, HANGERS], (6, 5),
                                  every=True),
    }
