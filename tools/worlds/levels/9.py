"""The machine of level 9, in the workshop: seven doors and two short plungers on one screen, under
a lamp hung on two links. The first plunger's tube throws the ball right: part way onto the low
track, all the way onto the high shelf above it (the bonus route). Each carries two doors and ends
over a shaft on the right, which rolls the ball into the second plunger's tube; that one throws it
left onto the bottom track, whose three doors lead to the exit cup at the bottom left.

A ball left waiting at the low track's first door, or on the second plunger, goes back to the
start after a while."""

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source
from kit.parts.chain import lamp_on_chain
from kit.parts.door import door
from kit.parts.ground import Support, face, ground
from kit.parts.plunger import plunger
from kit.parts.sensor import sensor
from kit.shapes import arc, box, ccw, path, rect, seg
from kit.world import World

# The ids the level's definition names: the doors and their wheels, brackets and hit masks, the
# plungers, the lamp on its links, the route's sensors and the bodies the light ignores.
BODIES = [1, 2, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 24, 26, 28, 32, 33,
          40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 54, 55, 56, 57, 58, 59, 60, 61, 62,
          63, 64, 65, 66, 67, 68, 69, 70, 71, 76, 80, 86, 87, 89, 100, 101, 116, 117, 118, 119,
          124, 125, 200, 201, 216, 217, 218, 219, 224, 225]

FLOOR = -1.65
CEILING = 1.6
TRACK = dict(friction=0.2, restitution=0.05)
DECOR = dict(density=1, category=2, mask=0)
BALL_R = 0.1

# The first plunger, bottom left, in a tube whose curved top turns the ball right.
PX1, BASE1, HEAD1, TRAVEL1 = -2.45, -1.25, -0.85, 0.22
TUBE1_TOP = HEAD1 + 1.55
# The second plunger, bottom right, in a shorter tube with an inlet low in its right wall.
PX2, BASE2, HEAD2, TRAVEL2 = 2.05, -1.6, -1.2, 0.22
TUBE2_TOP = -0.7
TUBE2_R = 0.35

# The running faces, from left to right.
LOW = [(PX1 + 0.16, TUBE1_TOP - 0.15), (-1.6, 0.32), (-0.9, 0.16), (0.3, 0.02), (1.6, -0.1),
       (2.25, -0.14)]
HIGH = [(-1.35, TUBE1_TOP - 0.04), (0.4, 0.5), (2.0, 0.38), (2.38, 0.32)]
BOTTOM = [(-1.9, -1.3), (PX2 - 0.16, TUBE2_TOP - 0.15)]
SHAFT_WALL = 2.84
# The lower left corner of the stop beyond the high shelf's end, held by a stay from the shaft.
STOP = (2.62, 0.2)
CUP = (-2.23, -1.9)
CUP_FLOOR = -1.55

DOOR_LENGTH = 0.29
HINGE_HEIGHT = 0.31
WHEEL_R = 0.066
# Light leaves: a ball resting against an opened door on a gentle slope pushes it wide open.
LEAF_DENSITY = 0.1
# Each door: leaf, bracket (its hinge's ground), wheel, hit mask, where it stands, the track it
# closes, the track its bracket hangs from (None: the ceiling) and which way it swings open (the
# way the ball rolls).
DOORS = [
    (4, 5, 67, 47, -0.5, LOW, HIGH, 1.4),
    (17, 7, 71, 46, 1.0, LOW, HIGH, 1.4),
    (26, 8, 70, 44, 0.0, HIGH, None, 1.4),
    (28, 9, 68, 57, 1.3, HIGH, None, 1.4),
    (32, 12, 66, 58, 1.0, BOTTOM, LOW, -1.4),
    (33, 13, 65, 48, 0.0, BOTTOM, LOW, -1.4),
    (16, 14, 69, 43, -1.0, BOTTOM, LOW, -1.4),
]


def tube1():
    """Level 13's tube about the first plunger: walls, the curved top, the ceiling after it."""
    top = TUBE1_TOP
    return [rect(PX1 - 0.2, BASE1 - 0.05, PX1 - 0.14, top),
            rect(PX1 + 0.16, CUP_FLOOR, PX1 + 0.22, top - 0.15),
            *arc(PX1 + 0.31, top, 0.45, 180, 90, 0.06, 8),
            ccw([(PX1 + 0.3, top + 0.45), (PX1 + 0.45, top + 0.45), (PX1 + 0.45, top + 0.51),
                 (PX1 + 0.3, top + 0.51)])]


def tube2():
    """The second tube: its right wall has an inlet just above the head, where the shaft's floor
    rolls the ball in; its curved top turns the ball left over its lower left wall."""
    h, top = HEAD2, TUBE2_TOP
    centre = PX2 + 0.14 - TUBE2_R
    return [rect(PX2 + 0.14, BASE2 - 0.05, PX2 + 0.2, h), rect(PX2 + 0.14, h + 0.3, PX2 + 0.2, top),
            rect(PX2 - 0.22, BASE2 - 0.05, PX2 - 0.16, top - 0.15),
            *arc(centre, top, TUBE2_R, 0, 90, 0.06, 8),
            ccw([(centre - 0.14, top + TUBE2_R), (centre + 0.01, top + TUBE2_R),
                 (centre + 0.01, top + TUBE2_R + 0.06), (centre - 0.14, top + TUBE2_R + 0.06)])]


def tracks():
    """The three tracks, which are all that casts the lamp's shadows besides the doors and the
    plungers."""
    quads = path(LOW) + path(HIGH) + path(BOTTOM)
    # A lip at the high shelf's start keeps a ball thrown back by a shut door on it; a stop at
    # its end turns the ball down the shaft.
    x0, y0 = HIGH[0]
    quads.append(rect(x0, y0 - 0.03, x0 + 0.05, y0 + 0.1))
    quads.append(rect(STOP[0], STOP[1], STOP[0] + 0.06, 0.5))
    return [Polygon(q, **TRACK) for q in quads]


def shaft():
    """The shaft's far wall and the floor that rolls the ball into the second tube."""
    return [Polygon(rect(SHAFT_WALL, HEAD2 + 0.2, SHAFT_WALL + 0.06, 0.9), **TRACK),
            Polygon(seg(SHAFT_WALL + 0.06, HEAD2 + 0.32, PX2 + 0.2, HEAD2 + 0.05), **TRACK)]


def cup():
    x0, x1 = CUP
    return [Polygon(rect(x0, CUP_FLOOR - 0.06, x1 + 0.06, CUP_FLOOR), **TRACK),
            Polygon(rect(x1, CUP_FLOOR, x1 + 0.06, BOTTOM[0][1] - 0.06), **TRACK)]


def hinge_of(x, track):
    return (x, face(track, x) + HINGE_HEIGHT)


def doors(world):
    """Each door hangs from a lintel on its own bracket, which reaches up to the track above (or
    the ceiling over the high shelf) and carries the wheel beside the hinge."""
    for leaf, bracket, wheel, mask, x, track, over, opens in DOORS:
        hx, hy = hinge_of(x, track)
        top = face(over, x) - 0.06 if over else CEILING
        wx = hx + (0.2 if opens > 0 else -0.2)
        parts = [rect(hx - 0.05, hy, hx + 0.05, hy + 0.06),
                 rect(hx - 0.015, hy + 0.06, hx + 0.015, top),
                 rect(min(hx, wx), hy + 0.02, max(hx, wx), hy + 0.045)]
        world.body(bracket, "static", 0, 0, [Polygon(ccw(q), **DECOR) for q in parts])
        door(world, leaf, bracket, (hx, hy), DOOR_LENGTH, opens, density=LEAF_DENSITY)
        # The wheel only shows the time: a sensor disc, drawn in the relief's brown.
        world.body(wheel, "static", wx, hy + 0.03, [Circle(WHEEL_R, sensor=True)])
        sensor(world, mask, (hx, hy - 0.13), (0.16, 0.18))


def hangers(world):
    """The ceiling beam, the rods that carry the high shelf from it and the low track from the
    shelf, and the stays of the shaft's wall and of the stop beyond the high shelf."""
    world.body(51, "static", 0, 0, [Polygon(rect(-3, CEILING, 3, 2.5), **DECOR)])
    for bid, x in ((21, -1.1), (22, 0.7), (24, 2.2)):
        rod = rect(x - 0.02, face(HIGH, x), x + 0.02, CEILING)
        world.body(bid, "static", 0, 0, [Polygon(rod, **DECOR)])
    for bid, x in ((40, -1.25), (41, 1.6), (45, 0.5)):
        rod = rect(x - 0.02, face(LOW, x), x + 0.02, face(HIGH, x) - 0.06)
        world.body(bid, "static", 0, 0, [Polygon(rod, **DECOR)])
    stays = [rect(SHAFT_WALL + 0.01, 0.9, SHAFT_WALL + 0.05, CEILING),
             rect(STOP[0] + 0.06, 0.42, SHAFT_WALL, 0.46)]
    world.body(86, "static", 0, 0, [Polygon(q, **DECOR) for q in stays])


def plungers(world):
    plunger(world, 1, PX1, BASE1, HEAD1, TRAVEL1, long=False)
    plunger(world, 2, PX2, BASE2, HEAD2, TRAVEL2, long=False)
    world.body(52, "static", 0, 0, [Polygon(q, **TRACK) for q in tube1()])
    world.body(54, "static", 0, 0, [Polygon(q, **TRACK) for q in tube2()])
    sensor(world, 18, (PX1, HEAD1 - 0.1), (0.16, 0.3))  # first plunger's hit mask
    sensor(world, 19, (PX2, HEAD2 - 0.1), (0.16, 0.3))  # second plunger's hit mask


def route_sensors(world):
    def on(bid, track, x, half=(0.06, 0.14)):
        sensor(world, bid, (x, face(track, x) + 0.12), half)

    for bid, track, x in ((56, LOW, -1.7), (59, LOW, 0.3), (87, LOW, 1.9), (42, HIGH, -0.9),
                          (89, HIGH, 2.2)):
        on(bid, track, x)
    on(49, LOW, -0.72, (0.14, 0.14))  # before the low track's first door
    on(60, BOTTOM, -1.55, (0.1, 0.14))  # past the last door: no return, the exit point
    sensor(world, 50, (PX2, HEAD2 + 0.15), (0.12, 0.12))  # on the second plunger
    sensor(world, 10, (PX2 - 0.01, TUBE2_TOP), (0.1, 0.08))  # the second tube's top
    sensor(world, 15, ((CUP[0] + CUP[1]) / 2, CUP_FLOOR + 0.12), (0.1, 0.08))  # exit


def supports():
    return [Support(PX1, BASE1 - 0.05, 0.36),
            Support(-0.5, face(BOTTOM, -0.5) - 0.02), Support(0.6, face(BOTTOM, 0.6) - 0.02),
            Support(1.5, face(BOTTOM, 1.5) - 0.02), Support(CUP[1] + 0.03, CUP_FLOOR - 0.06),
            Support(SHAFT_WALL + 0.03, HEAD2 + 0.2)]


def world():
    w = World("9", gravity=(0, -9.8), bodies=BODIES)
    w.body(1, "static", 0, 0, tracks())
    ground(w, 2, FLOOR, supports(), **DECOR)
    hangers(w)
    plungers(w)
    doors(w)
    w.body(80, "static", 0, 0, shaft())
    w.body(76, "static", 0, 0, cup())
    w.body(61, "static", 0.65, CEILING - 0.03, [Polygon(box(0, 0, 0.08, 0.03), **DECOR)])
    lamp_on_chain(w, (0.65, CEILING - 0.06), [62, 63], lamp=64, link=0.18, radius=0.07,
                  density=0.4, lamp_density=0.1)
    route_sensors(w)
    w.body(55, "dynamic", PX1, HEAD1 + 0.04 + BALL_R,
           [Circle(BALL_R, density=1, friction=0.3, restitution=0.1)], bullet=True)
    return w


def meshes():
    return {
        "lvl/9-door.mesh": body_source(
            "Level 9's door leaf (body 4) in its own frame, hanging from its hinge.", "9.ser",
            [4], (0.8, 0.8), (0.2, 0), frame=True, every=True),
        "lvl/9-relief.mesh": body_source(
            "Level 9's relief: the tracks, tubes, shaft and cup, drawn a little down and right of "
            "the silhouettes.", "9.ser", [1, 52, 54, 76, 80], (6, 5), (-0.03, 0.03), every=True),
        "fg/9.mesh": body_source(
            "Level 9's foreground: the tracks, the tubes, the shaft, the cup, the ground, the "
            "door brackets, the hangers and the lamp's rose.", "9.ser",
            [1, 2, 5, 7, 8, 9, 12, 13, 14, 21, 22, 24, 40, 41, 45, 51, 52, 54, 61, 76, 80, 86],
            (6, 5), every=True),
    }
