"""The machine of level 3, in the workshop: a short plunger's tube throws the ball over three
bins parted by hinged dividers, and the pull decides how far it flies. A light pull drops it into
the first bin, whose hole lets it onto the lower track high enough to run over the hump to the
exit; a middle pull drops it into the second bin, whose hole lets it on too low to clear the hump,
so it rests in the valley; a full pull flies it over all three dividers onto the bonus track,
which drops it down the chute on the right into the exit cup. A glass lamp hangs on a short chain
over the bonus track."""

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source
from kit.parts.chain import lamp_on_chain
from kit.parts.ground import Support, ground
from kit.parts.plunger import plunger
from kit.parts.sensor import sensor
from kit.shapes import arc, box, ccw, path, rect
from kit.world import World

# The ids the level's definition names, and the frame and ground its meshes draw.
BODIES = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28,
          29, 30, 38, 39, 55, 100, 111, 116, 117, 118, 119, 124, 125]
JOINTS = [1, 2, 3]

FLOOR = -1.65
CEILING = 1.6
TRACK = dict(friction=0.2, restitution=0.05)
DECOR = dict(density=1, category=2, mask=0)
BALL_R = 0.1

PX, HEAD = -2.3, -1.0
TRAVEL = 0.25

# The bins under the throw, left to right: each floor runs down to the hole by the next divider.
BIN_Y = 0.0
# The dividers: body, joint, x of the hinge at the foot; each stands up from its post and leans a
# little either way.
DIVIDERS = ((1, 1, -1.75), (2, 2, -1.15), (8, 3, -0.55))
DIVIDER_HEIGHT = 0.26
DIVIDER_LEAN = 0.2
HOLE = 0.24
BONUS = [(-0.52, BIN_Y - 0.05), (1.9, -0.3)]
# The lower track down to the valley and over the hump, then the exit cup.
LOWER = [(-1.7, -0.4), (0.7, -0.95), (0.95, -0.97), (1.3, -0.72), (1.55, -1.05)]
CUP = (1.6, 2.2, -1.45)
CHUTE_X = 2.45


def along(points, x):
    (x0, y0), (x1, y1) = points
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0)


def holes():
    """The holes at the right end of the first and second bins, as (left, right)."""
    return [(DIVIDERS[k + 1][2] - 0.03 - HOLE, DIVIDERS[k + 1][2] - 0.03) for k in (0, 1)]


def tube():
    """Level 1's tube about the plunger: walls, the curved top, the ceiling after it."""
    h = HEAD
    return [box(PX - 0.17, h + 0.55, 0.03, 1.16), box(PX + 0.19, h + 0.5, 0.03, 1.06),
            *arc(PX + 0.31, h + 1.71, 0.45, 180, 90, 0.06, 8),
            ccw([(PX + 0.3, h + 2.16), (PX + 0.45, h + 2.16), (PX + 0.45, h + 2.22),
                 (PX + 0.3, h + 2.22)])]


def bins():
    """The first bin's floor slopes back into the tube, so a throw too short returns to the
    plunger; the next two run down to their holes; each divider stands on a post."""
    quads = path([(DIVIDERS[0][2], BIN_Y + 0.1), (PX + 0.16, HEAD + 1.56)])
    for k, (left, right) in enumerate(holes()):
        quads += path([(DIVIDERS[k][2] + 0.03, BIN_Y), (left, BIN_Y - 0.08)])
    for _, _, x in DIVIDERS:
        quads.append(rect(x - 0.03, BIN_Y - 0.12, x + 0.03, BIN_Y + 0.1))
    quads += path(BONUS)
    return quads


def frame():
    quads = tube() + bins()
    quads += path(LOWER)
    # The lower track's stop at its top, the cup, and the chute on the right with its floor.
    quads.append(rect(LOWER[0][0] - 0.06, LOWER[0][1] - 0.06, LOWER[0][0], LOWER[0][1] + 0.3))
    left, right, floor = CUP
    quads.append(rect(left, floor - 0.06, right, floor))
    quads.append(rect(left - 0.06, floor - 0.06, left, LOWER[-1][1] - 0.05))
    quads.append(rect(CHUTE_X, FLOOR, CHUTE_X + 0.06, 0.8))
    quads += path([(CHUTE_X, floor + 0.4), (right, floor + 0.2)])
    fixtures = [Polygon(q, **TRACK) for q in quads]
    fixtures.append(Polygon(rect(-3, CEILING, 3, 2.5), **DECOR))
    return fixtures


def hangers(world):
    """Thin rods the light passes: the bins' and the bonus track's from the ceiling, the caps on
    the dividers' hinges, and the lamp's hook."""
    rod = 0.02
    for bid, x in ((3, -1.95), (4, -1.45), (5, -0.85)):
        world.body(bid, "static", 0, 0, [Polygon(rect(x - rod, BIN_Y, x + rod, CEILING),
                                                 **DECOR)])
    for bid, (_, _, x) in zip((11, 12, 21), DIVIDERS):
        world.body(bid, "static", x, BIN_Y + 0.1, [Circle(0.03, **DECOR)])
    world.body(22, "static", 0, 0, [Polygon(rect(1.75 - rod, along(BONUS, 1.75), 1.75 + rod,
                                                 CEILING), **DECOR)])
    world.body(9, "static", 1.5, CEILING - 0.02, [Polygon(box(0, 0, 0.06, 0.02), **DECOR)])


def dividers(world):
    """Each divider stands on the hinge at its foot and leans against one of its stops; a ball
    striking it knocks it over to the other with a clack."""
    for bid, jid, x in DIVIDERS:
        foot = (x, BIN_Y + 0.1)
        shape = Polygon(ccw([(-0.025, 0), (0.025, 0), (0.012, DIVIDER_HEIGHT),
                             (-0.012, DIVIDER_HEIGHT)]), density=2, friction=0.2)
        world.body(bid, "dynamic", *foot, [shape])
        world.revolute(jid, 10, bid, foot, (0, 0),
                       limits=(-DIVIDER_LEAN, DIVIDER_LEAN, True))


def lamp(world):
    lamp_on_chain(world, (1.5, CEILING - 0.04), [26, 27, 28], lamp=30, link=0.15, radius=0.07,
                  density=0.4, lamp_density=0.1)


def route_sensors(world):
    (a0, a1), (b0, b1) = holes()
    sensor(world, 7, (PX, HEAD - 0.2), (0.22, 0.35))             # the plunger's hit mask
    sensor(world, 25, (PX + 0.3, HEAD + 1.66), (0.1, 0.08))      # rests on the tube's top
    sensor(world, 14, ((a0 + a1) / 2, BIN_Y - 0.25), (0.1, 0.08))  # the first hole: ordinary
    sensor(world, 38, (DIVIDERS[1][2] - 0.4, BIN_Y + 0.05), (0.08, 0.08))  # in the first bin
    sensor(world, 16, ((b0 + b1) / 2, BIN_Y - 0.25), (0.1, 0.08))  # the second hole: ordinary
    sensor(world, 39, (DIVIDERS[2][2] - 0.4, BIN_Y + 0.05), (0.08, 0.08))  # in the second bin
    sensor(world, 29, (1.2, along(BONUS, 1.2) + 0.12), (0.12, 0.1))  # the bonus track
    sensor(world, 24, (0.56, along(LOWER[:2], 0.56) + 0.12), (0.06, 0.1))  # lower: waypoint 1
    sensor(world, 23, (0.82, -0.85), (0.15, 0.1))                 # the valley: waypoint 2
    sensor(world, 17, (1.9, -1.16), (0.28, 0.12))                # over the cup: exit point
    sensor(world, 15, (1.9, -1.36), (0.2, 0.07))                 # exit


def furniture():
    """A workbench with a vice under the lower track, and a hammer and a saw hung on the wall
    right of the chute: the workshop's own things, drawn with the ground."""
    bench = [rect(-1.65, -1.24, -0.75, -1.18), rect(-1.6, FLOOR, -1.55, -1.24),
             rect(-0.85, FLOOR, -0.8, -1.24), rect(-1.6, -1.52, -0.8, -1.48),
             rect(-1.5, -1.18, -1.32, -1.06), rect(-1.58, -1.1, -1.24, -1.07),
             ccw([(-1.0, -1.18), (-0.92, -1.18), (-0.95, -1.1), (-0.99, -1.1)])]
    hammer = [rect(2.68, -0.2, 2.71, 0.22), rect(2.6, 0.22, 2.8, 0.29)]
    saw = [ccw([(2.58, -0.95), (2.66, -0.95), (2.86, -0.45), (2.8, -0.42)]),
           rect(2.8, -0.5, 2.9, -0.32)]
    peg = [rect(2.68, 0.31, 2.71, 0.35), rect(2.83, -0.3, 2.86, -0.26)]
    return [Polygon(q, **DECOR) for q in bench + hammer + saw + peg]


def world():
    w = World("3", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(10, "static", 0, 0, frame())
    ground(w, 6, FLOOR, [Support(PX, HEAD - 0.49, 0.36), Support(-0.5, along(LOWER[:2], -0.5)),
                         Support(0.82, -1.03), Support(sum(CUP[:2]) / 2, CUP[2] - 0.06, 0.3)],
           **DECOR)
    w.body(13, "static", 0, 0, furniture())
    plunger(w, 1, PX, HEAD - 0.45, HEAD, TRAVEL, long=False, base=11)
    hangers(w)
    dividers(w)
    lamp(w)
    route_sensors(w)
    w.body(55, "dynamic", PX, HEAD + 0.04 + BALL_R,
           [Circle(BALL_R, density=1, friction=0.3, restitution=0.1)], bullet=True)
    return w


def meshes():
    return {
        "lvl/3-divider.mesh": body_source(
            "A divider of level 3 in its own frame, standing on its hinge.", "3.ser", [1],
            (0.1, 2 * DIVIDER_HEIGHT + 0.04), frame=True, every=True),
        "fg/3.mesh": body_source(
            "Level 3's foreground: the tube and tracks, the ground, the workbench and tools, the "
            "rods and the lamp's hook.", "3.ser", [10, 6, 13, 3, 4, 5, 11, 12, 21, 22, 9], (6, 5),
            every=True),
    }
