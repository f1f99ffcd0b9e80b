"""The machine of level 10, a workshop lit by one hanging lamp: the ball waits on a shelf behind a
door; a tap opens it and the ball runs down a ramp into a trough where three bumper columns rise
and fall on their slides, each turning a pinion and a train of small gears. Through the columns
while they are up, the ball climbs the far ramp, passes the cat on its shelf and drops over the
lip into the exit at the bottom right. A column coming down throws the ball back, or clips it so
that it falls short of the lip; the trough falls gently to the foot of the ramp, where the ball
then lies until the level is started again.

The tracks stand on columns from the ground wherever no ball passes; the bumper columns hang from
rails off the ceiling beam."""

import math

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source, gear_source, source
from kit.numbers import num
from kit.parts.bumper import bumper
from kit.parts.chain import lamp_on_chain
from kit.parts.door import door
from kit.parts.gear import gear, rack, train
from kit.parts.ground import column, face, ground
from kit.parts.sensor import sensor
from kit.shapes import ccw, path, rect
from kit.world import World

SOURCE = "Written by tools/worlds/levels/10.py"

# The ids the level's definition names.
SMALL_GEARS = [[16, 18, 22, 25], [39, 42, 44, 46], [51, 53, 56]]
HANGERS = [47, 49, 50]
BODIES = [1, 3, 4, 7, 8, 9, 13, 20, 24, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 55, 64,
          65] + HANGERS + [g for t in SMALL_GEARS for g in t]
JOINTS = [1, 2, 6]

FRAME, GROUND = 10, 11
FLOOR = -1.45
ABOVE = 2.5  # the top of the scene, out of sight in every window shape
TRACK = dict(friction=0.2, restitution=0.05)
DECOR = dict(density=1, category=2, mask=0)

# The running faces, left to right: the shelf behind the door, the ramp into the trough, the
# trough, and the far ramp up to the lip.
SHELF = [(-2.95, 0.64), (-2.0, 0.3)]
RUN = [(-2.0, 0.3), (-1.8, 0.2), (-1.6, 0.04), (-1.4, -0.2), (-1.2, -0.5), (-1.0, -0.78),
       (-0.86, -0.93), (-0.7, -1.0), (-0.6, -0.995), (0.6, -0.89), (0.8, -0.86), (1.0, -0.8),
       (1.3, -0.68), (1.6, -0.54), (1.85, -0.45), (2.05, -0.41), (2.2, -0.4)]
LIP = 2.2
RIGHT_WALL = 2.92

# The door: its hinge above the shelf's end, the leaf stopping the ball there.
DOOR_HINGE = (-2.05, 0.67)
DOOR_LENGTH = 0.3
WHEEL = (-1.78, 0.78)

# The bumper columns: three discs 0.5 apart on a body riding a vertical slide. The oscillators
# drive them SWING down from where they are built and back up, so the lowest disc starts high
# enough over the trough for the ball to pass and comes down into its way.
BUMPER_R = 0.08
COLUMNS = [  # body, joint, x, its discs in its own frame
    (3, 1, -0.5, [(0, -1), (0, -0.5), (0, 0)]),
    (4, 2, 0.0, [(0, -1), (0, -0.5), (0, 0)]),
    (20, 6, 0.5, [(0, 0), (0, 0.5), (0, 1)]),
]
LOWEST_DISC = -0.43  # the lowest disc's centre as built
SWING = 0.48
PINIONS = [28, 29, 30]
# The gears collide with nothing, so their bodies are plain discs (one fixture each, cheap to step
# and to light); their meshes draw the teeth: ten on a pinion, four on a small gear, one pitch.
PINION = dict(radius=0.125, teeth=10)
SMALL = dict(radius=0.05, teeth=4)
GEAR_GROUP = -3
# From each pinion, the directions of its train of small gears.
TRAINS = [[math.pi / 4, math.pi / 2, math.pi / 4, math.pi / 2],
          [math.pi / 4, math.pi / 2, math.pi / 4, math.pi / 2],
          [math.pi / 4, math.pi / 2, math.pi / 4]]
RAIL = 0.012
PINION_Y = 0.8
BEAM = (-0.8, 1.3)  # the ceiling beam's left end and its underside
STRAP = 0.008
CAP = 0.014

# The lamp: four links from a rod off the ceiling.
LAMP_TOP = (1.0, 1.9)
LINK = 0.15
LINKS = [32, 33, 34, 35]

# The cat's shelf on the right wall, over the lip.
CAT_SHELF = (1.7, 0.68, RIGHT_WALL, 0.74)


def frame():
    quads = [rect(-3.0, SHELF[0][1] - 0.06, -2.95, 1.0)]
    quads += path(SHELF) + path(RUN)
    # The lintel over the door.
    quads.append(rect(DOOR_HINGE[0] - 0.05, DOOR_HINGE[1], DOOR_HINGE[0] + 0.05,
                      DOOR_HINGE[1] + 0.08))
    # The right wall, under the lip the exit's wall, and the cat's shelf.
    quads.append(rect(RIGHT_WALL, FLOOR, 3.0, 1.2))
    quads.append(rect(LIP - 0.06, FLOOR, LIP, face(RUN, LIP) - 0.02))
    quads.append(rect(*CAT_SHELF))
    return quads


def supports(world):
    columns = [column(SHELF, -2.6), column(RUN, -1.45), column(RUN, -0.9), column(RUN, 0.8),
               column(RUN, 1.6)]
    ground(world, GROUND, FLOOR, columns, **TRACK)


def decor(world):
    """Bodies that collide with nothing and cast no shadow: the lamp's rod (1), the door's
    bracket (8) and the wheel's (9), and the ceiling beam with the rails the columns slide on and
    the arms that carry the pinions (27)."""
    world.body(1, "static", 0, 0, [Polygon(rect(LAMP_TOP[0] - 0.012, LAMP_TOP[1], LAMP_TOP[0] +
                                                0.012, ABOVE), **DECOR)])
    world.body(8, "static", 0, 0, [Polygon(rect(DOOR_HINGE[0] - 0.015, DOOR_HINGE[1] + 0.08,
                                                DOOR_HINGE[0] + 0.015, ABOVE), **DECOR)])
    world.body(9, "static", 0, 0, [Polygon(rect(DOOR_HINGE[0] + 0.05, WHEEL[1] - 0.012,
                                                WHEEL[0], WHEEL[1] + 0.012), **DECOR)])
    beam = [Polygon(rect(BEAM[0], BEAM[1], -BEAM[0], BEAM[1] + 0.08), **DECOR)]
    beam += [Polygon(rect(x - 0.02, BEAM[1], x + 0.02, ABOVE), **DECOR) for x in (-0.7, 0.7)]
    for _, _, x, _ in COLUMNS:
        beam.append(Polygon(rect(x - RAIL, LOWEST_DISC - SWING, x + RAIL, BEAM[1]), **DECOR))
        pinion = x + RAIL + PINION["radius"] + 0.01
        beam.append(Polygon(rect(x, PINION_Y - STRAP, pinion, PINION_Y + STRAP), **DECOR))
        beam.append(Circle(CAP, at=(pinion, PINION_Y), **DECOR))
    world.body(27, "static", 0, 0, beam)


def bumper_columns(world):
    """The three columns on their slides, each with its pinion on the rack it makes."""
    trains = []
    for (bid, jid, x, discs), pinion in zip(COLUMNS, PINIONS):
        origin_y = LOWEST_DISC - min(y for _, y in discs)
        bumper(world, bid, (x, origin_y), BUMPER_R, column=discs, kind="dynamic", density=5)
        world.prismatic(jid, FRAME, bid, (x, origin_y), (0, 0), (0, 1),
                        motor=(0, 0, True), limits=(-SWING - 0.05, 0.05, True))
        g = gear(world, pinion, (x + RAIL + PINION["radius"] + 0.01, PINION_Y),
                 PINION["radius"], group=GEAR_GROUP)
        rack(world, g, bid, jid, clockwise=False)
        trains.append(g)
    return trains


def small_gears(world, pinions):
    """Each pinion's train of small gears, on a hanger from the beam (47, 49, 50): a strap from
    the beam down past the gears' axles with a cap on each, and an arm out to the pinion's."""
    for pinion, bids, directions, hanger_id in zip(pinions, SMALL_GEARS, TRAINS, HANGERS):
        placed = train(world, pinion, [(bid, SMALL["radius"], 0) for bid in bids], directions,
                       group=GEAR_GROUP)
        top = placed[-1].at
        hanger = [Polygon(rect(top[0] - STRAP, top[1], top[0] + STRAP, BEAM[1]), **DECOR)]
        for a, b in zip(placed, placed[1:]):
            hanger.append(Polygon(_strap(a.at, b.at), **DECOR))
        hanger += [Circle(CAP, at=g.at, **DECOR) for g in placed]
        world.body(hanger_id, "static", 0, 0, hanger)


def _strap(a, b):
    """A strap STRAP either side of the line from a to b."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy)
    nx, ny = -dy / n * STRAP, dx / n * STRAP
    return ccw([(a[0] + nx, a[1] + ny), (a[0] - nx, a[1] - ny), (b[0] - nx, b[1] - ny),
                (b[0] + nx, b[1] + ny)])


def the_door(world):
    door(world, 13, FRAME, DOOR_HINGE, DOOR_LENGTH, 1.4, half_width=0.045,
         wheel=(31, WHEEL, 0.05), density=0.2)
    # The door's hit mask: a tap on the leaf or just round it opens it.
    sensor(world, 7, (DOOR_HINGE[0], DOOR_HINGE[1] - DOOR_LENGTH / 2), (0.14, 0.22))


def route_sensors(world):
    sensor(world, 65, (-0.7, -0.88), (0.08, 0.14))     # down the ramp: waypoint 1
    sensor(world, 64, (1.15, -0.72), (0.1, 0.16))     # through the columns: waypoint 2, the cat
    sensor(world, 26, (2.45, -0.62), (0.22, 0.2))      # over the lip: waypoint 3, no return
    sensor(world, 24, (2.56, -1.3), (0.3, 0.12))      # exit


def world():
    w = World("10", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(FRAME, "static", 0, 0, [Polygon(q, **TRACK) for q in frame()])
    supports(w)
    the_door(w)
    small_gears(w, bumper_columns(w))
    decor(w)
    lamp_on_chain(w, LAMP_TOP, LINKS, lamp=36, link=LINK, radius=0.06)
    route_sensors(w)
    w.body(55, "dynamic", -2.22, face(SHELF, -2.22) + 0.11,
           [Circle(0.1, density=1, friction=0.3, restitution=0.1)], bullet=True)
    return w


# The cat is drawn on a 300 unit grid with its feet at 24, written in a 400 mm box (drawn at 0.8
# about its middle, so its feet stand 0.16 m under it, on the shelf).
CAT_BOX = 400


def _x(u):
    return num(round(u * CAT_BOX / 300, 1))


def _y(v):
    return num(round((v - 24) * CAT_BOX / 300, 1))


def _r(d):
    return num(round(d * CAT_BOX / 300, 1))


def cat(frames, keys, comment):
    """The cat sitting on its shelf, facing the machine: `keys` gives, from the first frame to the
    last, its back (body centre y and half height), its head (x, y), its tail's tip (x, y) and
    its ears' tips (dy), on the grid of 300."""
    def keyed(values):
        return "{" + ", ".join("{" + v + "}" for v in values) + "}"

    def points(*coords):
        return ", ".join(_x(c) if k % 2 == 0 else _y(c) for k, c in enumerate(coords))
    body = keyed(f"y = {_y(y)}, ry = {_r(ry)}" for (y, ry), _, _, _ in keys)
    head = keyed(f"x = {_x(x)}, y = {_y(y)}" for _, (x, y), _, _ in keys)
    tail = keyed(f"x1 = {_x(x)}, y1 = {_y(y)}" for _, _, (x, y), _ in keys)
    left_ear = keyed("points = {%s}" % points(hx - 34, hy + 18, hx - 26, hy + 58 + dy, hx - 8,
                                               hy + 34) for _, (hx, hy), _, dy in keys)
    right_ear = keyed("points = {%s}" % points(hx + 4, hy + 36, hx + 22, hy + 62 + dy, hx + 32,
                                                hy + 22) for _, (hx, hy), _, dy in keys)
    shapes = [
        '{"ellipse", x = %s, y = 0, rx = %s, ry = 0, angle = 0, keys = %s}' % (_x(170), _r(72),
                                                                              body),
        '{"rect", x = %s, y = 0, w = %s, h = %s, r = %s}' % (_x(104), _r(26), _r(70), _r(10)),
        '{"rect", x = %s, y = 0, w = %s, h = %s, r = %s}' % (_x(134), _r(22), _r(60), _r(9)),
        '{"ellipse", x = %s, y = %s, rx = %s, ry = %s, angle = 0}' % (_x(205), _y(50), _r(50),
                                                                     _r(26)),
        '{"circle", x = 0, y = 0, r = %s, keys = %s}' % (_r(40), head),
        '{"polygon", points = {}, keys = %s}' % left_ear,
        '{"polygon", points = {}, keys = %s}' % right_ear,
        '{"bar", x0 = %s, y0 = %s, x1 = 0, y1 = 0, r = %s, keys = %s}' % (_x(238), _y(52), _r(9),
                                                                          tail),
    ]
    return source(comment, CAT_BOX, CAT_BOX, [f"frames = {frames}"] + shapes)


def meshes():
    return {
        "fg/10.mesh": body_source("Level 10's ground, tracks, walls and brackets, drawn from "
                                  "their fixtures.", "10.ser",
                                  [FRAME, GROUND, 1, 8, 9, 27] + HANGERS, (6, 5), every=True),
        "lvl/10-gear.mesh": gear_source(f"A bumper column's pinion. {SOURCE}.",
                                        PINION["radius"], PINION["teeth"]),
        "obj/gear-four.mesh": gear_source(f"A small gear of four teeth. {SOURCE}.",
                                          SMALL["radius"], SMALL["teeth"]),
        "anim/cat.mesh": cat(8, [((100, 58), (104, 150), (286, 96), 0),
                                 ((101, 59), (102, 148), (280, 128), 2),
                                 ((100, 58), (104, 151), (262, 150), 0)],
                             f"A cat sitting, its tail swishing. {SOURCE}."),
        "anim/catsurprised.mesh": cat(6, [((100, 58), (104, 150), (262, 150), 0),
                                          ((132, 74), (96, 186), (250, 268), 14)],
                                      f"The cat starting with surprise: back arched, tail up, "
                                      f"ears pricked. {SOURCE}."),
    }
