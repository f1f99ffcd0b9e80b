"""The machine of level 2, in the workshop: the first plunger's tube throws the ball onto the top
track, which runs under two pistons to a shaft on the right; the shaft rolls it onto the second
plunger, whose tube throws it left onto the middle track. An ordinary pull drops it through the
gap there onto the bottom track and the exit; a full pull flies it over the gap along the hidden
end of the middle track (the bonus route). Two lamps hang on chains: one from the ceiling, one
under the middle track."""

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source
from kit.parts.chain import lamp_on_chain
from kit.parts.ground import Support, ground
from kit.parts.piston import piston
from kit.parts.plunger import plunger
from kit.parts.reveal import reveal
from kit.parts.sensor import sensor
from kit.shapes import arc, box, ccw, path, rect, seg
from kit.world import World

# The ids the level's definition names, and the frame and ground its meshes draw.
BODIES = [1, 2, 3, 5, 6, 8, 11, 12, 14, 15, 17, 18, 19, 26, 27, 28, 29, 35, 36, 37, 38, 39, 42, 49,
          50, 55, 100, 101, 116, 117, 118, 119, 121, 122, 124, 125, 200, 201, 216, 217, 218, 219,
          221, 222, 224, 225, 1001]
JOINTS = [3, 6]

FLOOR = -1.65
CEILING = 1.6
TRACK = dict(friction=0.2, restitution=0.05)
DECOR = dict(density=1, category=2, mask=0)
BALL_R = 0.1

# The first plunger, bottom left; its tube's curved top turns the ball right.
PX1, HEAD1 = -2.4, -0.67
# The second plunger, bottom right; its shorter tube's curved top turns the ball left under
# the top track.
PX2, HEAD2 = 2.05, -1.05
RISE2 = 1.0
TRAVEL = 0.3

# The tracks, from the tube tops down to the right (top) and to the left (middle).
TOP = [(PX1 + 0.16, HEAD1 + 1.56), (2.25, 0.5)]
MIDDLE_START = (PX2 - 0.16, HEAD2 + RISE2 - 0.15)
GAP = (0.55, 0.95)
MIDDLE_END = (-1.75, -0.5)
BOTTOM = [(-2.1, -0.9), (1.15, -1.35)]
CUP_X = 1.35

# The pistons hang over the top track and strike down towards it, leaving the ball room.
PISTONS = ((14, 3, -0.9), (26, 6, 0.9))
PISTON_HALF = (0.12, 0.05)
PISTON_TRAVEL = 0.2
PISTON_CLEARANCE = 0.24
PISTON_ROD = 0.35
GEAR_R = 0.14


def top_y(x):
    (x0, y0), (x1, y1) = TOP
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0)


def middle_y(x):
    (x0, y0), (x1, y1) = MIDDLE_START, MIDDLE_END
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0)


def first_tube():
    """Level 1's tube about the first plunger: walls, the curved top, the ceiling after it."""
    h = HEAD1
    return [box(PX1 - 0.17, h + 0.55, 0.03, 1.16), box(PX1 + 0.19, h + 0.5, 0.03, 1.06),
            *arc(PX1 + 0.31, h + 1.71, 0.45, 180, 90, 0.06, 8),
            ccw([(PX1 + 0.3, h + 2.16), (PX1 + 0.45, h + 2.16), (PX1 + 0.45, h + 2.22),
                 (PX1 + 0.3, h + 2.22)])]


def second_tube():
    """The first tube mirrored and shorter, with a door low in its right wall where the shaft's
    floor rolls the ball in onto the head; the wall below the door keeps the ball in while the
    head is pulled down."""
    h, top = HEAD2, HEAD2 + RISE2
    return [rect(PX2 + 0.14, h - 0.61, PX2 + 0.2, h), rect(PX2 + 0.14, h + 0.3, PX2 + 0.2, top),
            box(PX2 - 0.19, (h - 0.56 + top - 0.15) / 2, 0.03, (top - 0.15 - h + 0.56) / 2),
            *arc(PX2 - 0.31, top, 0.45, 0, 90, 0.06, 8),
            ccw([(PX2 - 0.45, top + 0.45), (PX2 - 0.3, top + 0.45), (PX2 - 0.3, top + 0.51),
                 (PX2 - 0.45, top + 0.51)])]


def frame():
    quads = first_tube() + second_tube()
    quads += path(TOP)
    # The shaft: its far wall, and the floor that rolls the ball down into the second tube.
    quads.append(rect(2.78, HEAD2 + 0.2, 2.84, 0.8))
    quads.append(seg(2.84, HEAD2 + 0.3, PX2 + 0.2, HEAD2 + 0.05))
    # The middle track and its gap; a lip at the far end of the gap catches the long throw.
    quads += path([MIDDLE_START, (GAP[1], middle_y(GAP[1]))])
    quads += path([(GAP[0], middle_y(GAP[0])), MIDDLE_END])
    # The bottom track to the exit cup, and the cup's far wall.
    quads += path(BOTTOM)
    quads.append(rect(BOTTOM[0][0] - 0.06, BOTTOM[0][1] - 0.06, BOTTOM[0][0], BOTTOM[0][1] + 0.3))
    quads.append(rect(BOTTOM[1][0], -1.55, CUP_X + 0.2, -1.49))
    quads.append(rect(CUP_X + 0.2, -1.55, CUP_X + 0.26, -1.2))
    return [Polygon(q, **TRACK) for q in quads]


def hangers():
    """Rods that carry the tracks and the piston housings from the ceiling beam, and the middle
    track from the top one: all drawn, none in the ball's way. The thin rods are sensors, which
    cast no shadow: a rod from floor to ceiling would darken the wall beyond it from top to
    bottom."""
    rods = [Polygon(rect(-3, CEILING, 3, 2.5), **DECOR)]
    for x in (-1.6, 0.2, 1.75):
        rods.append(Polygon(rect(x - 0.02, top_y(x), x + 0.02, CEILING), sensor=True))
    for x in (-1.5, -0.2):
        rods.append(Polygon(rect(x - 0.02, middle_y(x), x + 0.02, top_y(x) - 0.06), sensor=True))
    for _, _, x in PISTONS:
        low = piston_rest(x) + PISTON_HALF[1] + 0.1
        rods.append(Polygon(rect(x - 0.14, low, x + 0.14, low + 0.12), **DECOR))
        rods.append(Polygon(rect(x - 0.03, low + 0.12, x + 0.03, CEILING), sensor=True))
    return rods


def piston_rest(x):
    return top_y(x) + 0.03 + PISTON_CLEARANCE + PISTON_TRAVEL + PISTON_HALF[1]


def pistons(world):
    for bid, jid, x in PISTONS:
        piston(world, bid, jid, 1, (x, piston_rest(x)), PISTON_HALF, (0, -1), PISTON_TRAVEL,
               rod=PISTON_ROD)
    # The first piston's sensor reaches from the track up past its lowest face.
    x = PISTONS[0][2]
    bottom = top_y(x) + 0.03
    sensor(world, 28, (x, bottom + 0.2), (0.16, 0.2))


def gears(world):
    """Three gears turning on the piston housings and the ceiling beam."""
    for bid, (x, y), speed in ((6, (-0.55, 1.44), 1.2), (19, (-0.2, 1.44), -1.2),
                               (8, (1.25, 1.36), 0.9)):
        world.body(bid, "dynamic", x, y, [Circle(GEAR_R, **DECOR)], gravity_scale=0)
        world.revolute(world.hidden_joint("the gears"), 1, bid, (x, y), (0, 0),
                       motor=(10, speed, True), owner="the gears")


def lamps(world):
    lamp = dict(radius=0.06, density=0.4, lamp_density=0.1)
    lamp_on_chain(world, (0.45, CEILING), [11], lamp=12, link=0.22, **lamp)
    lamp_on_chain(world, (-0.85, middle_y(-0.85) - 0.03), [15], lamp=35, link=0.15, **lamp)


def route_sensors(world):
    sensor(world, 39, (PX1, HEAD1 - 0.2), (0.22, 0.35))   # first plunger's hit mask
    sensor(world, 18, (PX2, HEAD2 - 0.2), (0.22, 0.35))   # second plunger's hit mask
    sensor(world, 37, (PX1, HEAD1 + 0.15), (0.12, 0.12))  # on the first plunger: waypoint 1
    sensor(world, 38, (PX2, HEAD2 + 0.15), (0.12, 0.12))  # on the second: waypoint 3
    sensor(world, 17, (2.5, 0.2), (0.22, 0.15))           # down the shaft: no return
    sensor(world, 49, (PX2, HEAD2 + RISE2), (0.1, 0.08))  # the second tube's top
    sensor(world, 27, (-0.6, middle_y(-0.6) + 0.14), (0.25, 0.1))  # beyond the gap: bonus
    sensor(world, 29, (MIDDLE_END[0] - 0.1, -0.72), (0.15, 0.12))          # off the middle track's end: no return
    sensor(world, 36, (0.45, -1.12), (0.25, 0.1))         # both routes: the light moves down
    sensor(world, 50, (1.0, -1.2), (0.12, 0.12))          # exit point: waypoint 5
    sensor(world, 5, (CUP_X, -1.4), (0.12, 0.08))         # exit


def world():
    w = World("2", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(1, "static", 0, 0, frame())
    ground(w, 2, FLOOR, [Support(PX1, HEAD1 - 0.59, 0.4), Support(-2.13, BOTTOM[0][1] - 0.06),
                         Support(-0.6, -1.13), Support(CUP_X, -1.55, 0.3)], **DECOR)
    w.body(3, "static", 0, 0, hangers())
    plunger(w, 1, PX1, HEAD1 - 0.54, HEAD1, TRAVEL)
    plunger(w, 2, PX2, HEAD2 - 0.54, HEAD2, TRAVEL)
    pistons(w)
    gears(w)
    lamps(w)
    route_sensors(w)
    # The gauge on the cup's wall, where the proverb points.
    w.body(42, "static", CUP_X + 0.23, -1.14, [Circle(0.06, **DECOR)])
    # The hood over the middle track beyond the gap hides where the long throw lands.
    left = -0.7
    reveal(w, [(GAP[0], middle_y(GAP[0]) - 0.07), (GAP[0], middle_y(GAP[0]) + 0.3),
               (left, middle_y(left) + 0.3), (left, middle_y(left) - 0.07)])
    w.body(55, "dynamic", PX1, HEAD1 + 0.04 + BALL_R,
           [Circle(BALL_R, density=1, friction=0.3, restitution=0.1)], bullet=True)
    return w



def meshes():
    height = 2 * (PISTON_ROD + PISTON_HALF[1] + 0.05)
    return {
        "lvl/2-piston-1.mesh": body_source(
            "Level 2's first piston, head and rod, in its own frame.", "2.ser", [14],
            (0.3, height), frame=True, every=True),
        "lvl/2-piston-2.mesh": body_source(
            "Level 2's second piston in its own frame, drawn 0.055 m up its rod.", "2.ser", [26],
            (0.3, height), (0, -0.055), frame=True, every=True),
        "fg/2.mesh": body_source(
            "Level 2's foreground: the tubes and tracks, the ground, the hangers and the gauge.",
            "2.ser", [1, 2, 3, 42], (6, 5), every=True),
    }
