"""The machine of level 12: the ball waits on the top-left shelf behind a door; opened, it rolls
down a chute against a stop, drops onto the flipper's root, rolls slowly along the shallow
flipper and off its tip into the drain, unless a flip while it is on the flipper's outer half
throws it up into the curved hood. The hood turns it onto the high track, whose gaps hold
six platforms bobbing on three crank pairs, two gears driving them; the track ends over the drop
to the exit cup at the bottom right.

The tracks stand on columns from the ground wherever no ball passes; the hood, the roof over the
flipper and the ceiling over the high track hang on rods from above the screen, which collide
with nothing."""

import math

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source, gear_source, mm, source
from kit.numbers import num
from kit.parts.crank import Platform, crank
from kit.parts.door import door
from kit.parts.flipper import flipper
from kit.parts.ground import Support, column, face, ground
from kit.parts.sensor import sensor
from kit.shapes import arc, box, path, rect
from kit.world import World

# The ids the level's definition names.
CRANK_PAIRS = [(78, 86), (80, 88), (81, 89)]
GEARS = [(19, 60), (35, 68)]  # the two crank wheels and their joints
BODIES = [5, 8, 11, 18, 24, 28, 29, 30, 33, 34, 36, 41, 42, 55] + [
    b for pair in CRANK_PAIRS for b in pair] + [g for g, _ in GEARS]
JOINTS = [j for _, j in GEARS]

FRAME, GROUND, RODS, LAND = 1, 2, 3, 4
FLOOR = -1.55
ABOVE = 2.5  # the top of the scene, out of sight in every window shape
TRACK = dict(friction=0.2, restitution=0.05)
ROD = dict(density=1, category=2, mask=0)
DECOR = dict(density=1, category=2, mask=0)
SOURCE = "Written by tools/worlds/levels/12.py"

# The running faces, from left to right.
TOP_SHELF = [(-2.7, 0.65), (-1.5, 0.33), (-0.75, 0.1)]
CHUTE = [(-0.75, 0.1), (-0.5, -0.16), (-0.42, -0.3)]

# The flipper points right from its pivot and rests tilted slightly down towards the drain, so
# that the ball, which lands on it with little speed, takes a quarter of a second over its outer
# half, where a flip throws it up the lane.
PIVOT = (-0.37, -0.62)
FLIPPER_LENGTH = 0.72
FLIPPER_LIMITS = (-0.05, 0.6)
FLIPPER_SPEED = -30
# The door hangs over the shelf's bend, its foot 8 cm above the shelf, too low for the ball.
HINGE = (-1.5, 0.61)
DOOR_LENGTH = 0.2  # the length the door picture is drawn for
WHEEL = (-2.05, -0.2)  # the door's wheel on its own column
HOOD = (0.72, 0.45, 0.55)  # centre and inner radius of the curve over the flipper
# The roof over the flipper's root, from which a ball thrown up steeply falls back, and the
# ceiling over the high track from the hood's top to the right wall, which keeps a hard flip in.
ROOF = [(-0.4, 0.2), (0.11, -0.04)]
CEILING = [(0.68, 1.118), (2.81, 1.0)]
# The stop hanging from the roof, whose left face the ball leaving the chute strikes (its
# bottom-left corner): the ball loses its speed on it and drops onto the flipper's root. Its foot
# clears the ball on the flipper and the flipper at its upper limit.
STOP = (-0.2, -0.36)

# The high track from the hood down to the right wall, its gaps filled by the crank platforms.
HIGH_START, HIGH_END = (0.46, 0.62), (2.5, 0.2)
GAP = 0.2        # the width of a platform's gap in the track
CLEARANCE = 0.025  # between a platform and the ends of the track either side
GAP_CENTRES = [0.85, 1.1, 1.4, 1.65, 1.95, 2.2]
PIN = 0.03        # the crank pins' radius: the platforms bob 6 cm
WHEEL_DROP = 0.62  # how far below the track the crank wheels turn
GEAR_RADIUS = 0.1
# The platforms' columns below their tops: crank pairs 1 and 2 are 0.5 m deep, pair 3 0.25 m.
DEPTHS = [0.5, 0.5, 0.25]
SPEEDS = [1.5, 3]
WALL_X = 2.75


def high_face(x):
    (x0, y0), (x1, y1) = HIGH_START, HIGH_END
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0)


def high_track():
    """The pieces of the high track between the gaps."""
    edges = [HIGH_START[0]]
    for c in GAP_CENTRES:
        edges += [c - GAP / 2, c + GAP / 2]
    edges.append(HIGH_END[0])
    pieces = []
    for x0, x1 in zip(edges[::2], edges[1::2]):
        pieces += path([(x0, high_face(x0)), (x1, high_face(x1))])
    return pieces


COLUMNS = [column(TOP_SHELF, -2.3), column(TOP_SHELF, -1.2), column(CHUTE, -0.72),
           Support(PIVOT[0], PIVOT[1] - 0.08), Support(WHEEL[0], WHEEL[1]),
           Support(1.52, high_face(1.52) - 0.02), Support(2.4, high_face(2.4) - 0.02)]
# Rods (x, bottom, top) from above to the door's hinge, the roof, the hood and the ceiling.
HANGERS = [(HINGE[0], HINGE[1], ABOVE), (ROOF[0][0] + 0.05, face(ROOF, ROOF[0][0] + 0.05), ABOVE),
           (0.3, 0.95, ABOVE), (1.7, face(CEILING, 1.7), ABOVE)]


def frame():
    hx, hy, hr = HOOD
    quads = path(TOP_SHELF) + path(CHUTE) + high_track()
    # The stop at the start.
    quads.append(rect(-2.76, 0.59, -2.7, 0.9))
    # The hood over the flipper: up from the lane's left side and over onto the high track.
    quads += arc(hx, hy, hr, 180, 95, 0.06, 8)
    quads.append(rect(hx - hr - 0.06, -0.1, hx - hr, hy))
    quads += path(ROOF)
    quads.append(rect(STOP[0], STOP[1], STOP[0] + 0.06, face(ROOF, STOP[0] + 0.06)))
    # The lane's right wall, clear of the ball rolling slowly off the flipper's tip below it, its
    # top under the high track's start, so that a ball thrown gently meets no step there.
    quads.append(rect(0.46, -0.4, 0.52, high_face(0.52) - 0.02))
    # The drain's right wall, up to the high track.
    quads.append(rect(0.96, FLOOR, 1.02, high_face(0.99) - 0.02))
    # The ceiling, the wall beyond the drop at the end of the high track, and the exit cup under
    # the drop.
    quads += path(CEILING)
    quads.append(rect(WALL_X, FLOOR, WALL_X + 0.06, CEILING[1][1] - 0.03))
    quads.append(rect(2.3, FLOOR, 2.36, -1.05))
    return quads


def foot(x, half):
    return [(x - half, FLOOR), (x + half, FLOOR), (x + half * 0.4, FLOOR + 0.05),
            (x - half * 0.4, FLOOR + 0.05)]


def wheel_centres():
    """The crank wheels under the high track: the first drives pairs 1 and 2, the second pair 3."""
    first = (GAP_CENTRES[0] + GAP_CENTRES[3]) / 2
    second = (GAP_CENTRES[4] + GAP_CENTRES[5]) / 2
    return [(x, high_face(x) - WHEEL_DROP) for x in (first, second)]


def supports(world):
    posts = [Support(x, y) for x, y in wheel_centres()]
    ground(world, GROUND, FLOOR, COLUMNS + posts, **TRACK)
    rods = [Polygon(rect(x - 0.015, bottom, x + 0.015, top), **ROD) for x, bottom, top in HANGERS]
    world.body(RODS, "static", 0, 0, rods)
    feet = [foot(c.x, 0.09) for c in COLUMNS + posts]
    bank = [(-3.0, FLOOR), (-2.5, FLOOR), (-2.7, FLOOR + 0.1), (-3.0, FLOOR + 0.16)]
    mound = [(2.81, FLOOR), (3.0, FLOOR), (3.0, FLOOR + 0.14), (2.9, FLOOR + 0.1)]
    world.body(LAND, "static", 0, 0, [Polygon(q, **TRACK) for q in feet + [bank, mound]])


def platform_fixtures(depth):
    """A platform in its frame, the origin at the middle of its top: the plate that fills the gap
    and the column down to the crank's rod, which collides with nothing."""
    half = GAP / 2 - CLEARANCE
    return [Polygon(box(0, -0.03, half, 0.03), density=1, friction=0.6, restitution=0.05),
            Polygon(rect(-0.025, -depth, 0.025, -0.06), **DECOR)]


def cranks(world):
    """Each pair's platforms ride on pins half a turn apart; the first wheel's two pairs a quarter
    turn apart, so the bumps of the track ripple along it."""
    centres = wheel_centres()
    plans = [(0, [(0, 0), (1, math.pi / 2)]), (1, [(2, 0)])]
    for (gear_id, jid), (wheel, pairs) in zip(GEARS, plans):
        pivot = centres[wheel]
        platforms = []
        for pair, phase in pairs:
            for k, bid in enumerate(CRANK_PAIRS[pair]):
                x = GAP_CENTRES[2 * pair + k]
                u = phase + k * math.pi
                top = high_face(x) + PIN * math.sin(u)
                platforms.append(Platform(bid, (x, top), axis=(0, 1), phase=u,
                                          fixtures=platform_fixtures(DEPTHS[pair])))
        gear_fixtures = [Circle(GEAR_RADIUS, **DECOR)]
        crank(world, jid, gear_id, pivot, PIN, platforms, speed=SPEEDS[wheel], torque=200,
              wheel=gear_fixtures)


def the_door(world):
    door(world, 41, FRAME, HINGE, DOOR_LENGTH, 1.4, half_width=0.03, wheel=(36, WHEEL, 0.066),
         density=0.3)
    sensor(world, 29, (HINGE[0], HINGE[1] - DOOR_LENGTH / 2), (0.2, 0.25))


def the_flipper(world):
    flipper(world, 33, FRAME, PIVOT, FLIPPER_LENGTH, FLIPPER_LIMITS, FLIPPER_SPEED, torque=20)
    sensor(world, 11, (PIVOT[0] + 0.31, PIVOT[1] - 0.08), (0.3, 0.22))


def route_sensors(world):
    sensor(world, 18, (-1.2, face(TOP_SHELF, -1.2) + 0.1), (0.06, 0.14))  # past the door: 1
    sensor(world, 8, (-0.05, -0.62), (0.4, 0.2))       # the ball on the flipper: ready
    sensor(world, 42, (0.31, 0.1), (0.14, 0.2))        # up the lane: waypoint 2, not ready
    sensor(world, 28, (1.55, 0.45), (0.75, 0.2))       # on the crank track too long
    sensor(world, 30, (2.6, -0.2), (0.12, 0.16))       # the drop: exit point, waypoint 3
    sensor(world, 24, (2.55, -1.42), (0.17, 0.08))     # the exit cup
    sensor(world, 5, (0.65, -0.95), (0.3, 0.15))       # falling into the drain: the loss
    sensor(world, 34, (0.25, FLOOR + 0.08), (0.7, 0.07))  # the drain's floor


def world():
    w = World("12", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(FRAME, "static", 0, 0, [Polygon(q, **TRACK) for q in frame()])
    supports(w)
    the_door(w)
    the_flipper(w)
    route_sensors(w)
    cranks(w)
    start = (-2.45, face(TOP_SHELF, -2.45) + 0.11)
    w.body(55, "dynamic", *start, [Circle(0.1, density=1, friction=0.3, restitution=0.1)],
           bullet=True)
    return w


# The birds and their wire. The wire hangs from the pole's top as a parabola; each bird's feet
# stand on it where the definition places the bird: the box's middle at (x, BIRD_Y), drawn at its
# scale.
POLE = (-2.75, -0.3, 1.5)  # where the definition places the pole picture, and its scale
WIRE_LOW, WIRE_BEND = (0.4, 0.8), 0.04236
INSULATOR_X = POLE[0] + 0.13  # the right insulator on the crossbar, which the wire hangs from
BIRD_Y = 1.12
BIRD_BOX = 100
BIRDS = [(-2.0, 1.8), (-2.2, 2.9)]  # the sitting bird and the pecking one: x and scale


def wire(x):
    return WIRE_LOW[1] + WIRE_BEND * (x - WIRE_LOW[0]) ** 2


POLE_TOP = wire(INSULATOR_X) - 0.005


def bird_source(comment, x, scale, head_keys, frames=9):
    """A small bird facing right, drawn at the size of the sitting bird whatever its `scale`, its
    feet on the wire; `head_keys` are (x, y) of its head in the sitting bird's units, the beak and
    the body following it."""
    size = BIRDS[0][1] / scale
    feet = (wire(x) - (BIRD_Y - scale * BIRD_BOX / 2000)) / scale * 1000

    def px(u):
        return num(round(BIRD_BOX / 2 + (u - 50) * size, 2))

    def py(v):
        return num(round(feet + v * size, 2))

    def r(d):
        return num(round(d * size, 2))

    def keyed(values):
        return "{" + ", ".join("{%s}" % v for v in values) + "}"

    head = keyed(f"x = {px(hx)}, y = {py(hy)}" for hx, hy in head_keys)
    beak = keyed("points = {%s, %s, %s, %s, %s, %s}" % (px(hx + 7), py(hy + 3), px(hx + 17),
                                                         py(hy - 1), px(hx + 7), py(hy - 3))
                 for hx, hy in head_keys)
    neck = keyed(f"x1 = {px(hx - 2)}, y1 = {py(hy - 4)}" for hx, hy in head_keys)
    shapes = [
        '{"ellipse", x = %s, y = %s, rx = %s, ry = %s, angle = 20}' % (px(44), py(26), r(20),
                                                                       r(12)),
        '{"polygon", points = {%s, %s, %s, %s, %s, %s}}' % (px(28), py(24), px(4), py(12),
                                                           px(10), py(8)),
        '{"bar", x0 = %s, y0 = %s, x1 = 0, y1 = 0, r = %s, keys = %s}' % (px(56), py(32), r(7),
                                                                         neck),
        '{"circle", x = 0, y = 0, r = %s, keys = %s}' % (r(8), head),
        '{"polygon", points = {0, 0, 0, 0, 0, 0}, keys = %s}' % beak,
        '{"rect", x = %s, y = %s, w = %s, h = %s, r = 0}' % (px(41), py(0), r(2.5), r(16)),
        '{"rect", x = %s, y = %s, w = %s, h = %s, r = 0}' % (px(49), py(0), r(2.5), r(16)),
    ]
    return (f"-- {comment} {SOURCE}.\nreturn {{\n  width = {BIRD_BOX}, height = {BIRD_BOX}, "
            f"frames = {frames},\n" + "".join(f"  {s},\n" for s in shapes) + "}\n")


def pole_source():
    """The pole by the machine's left end and the wire from its crossbar across the scene."""
    px, py, scale = POLE
    half_w, half_h = (3.3 - px) / scale, (POLE_TOP + 0.1 - py) / scale
    w, h = 2 * half_w * 1000, 2 * half_h * 1000

    def mx(x):
        return (x - px) / scale * 1000 + w / 2

    def my(y):
        return (y - py) / scale * 1000 + h / 2

    def bar(x0, y0, x1, y1, thick):
        return '{"bar", x0 = %s, y0 = %s, x1 = %s, y1 = %s, r = %s}' % (
            num(round(mx(x0), 1)), num(round(my(y0), 1)), num(round(mx(x1), 1)),
            num(round(my(y1), 1)), num(round(thick / scale * 1000, 1)))

    shapes = [
        # The pole, narrowing to its top, from below the ground.
        '{"polygon", points = {%s}}' % ", ".join(
            num(round(v, 1)) for v in (mx(px - 0.035), my(FLOOR - 0.3), mx(px + 0.035),
                                       my(FLOOR - 0.3), mx(px + 0.022), my(POLE_TOP),
                                       mx(px - 0.022), my(POLE_TOP))),
        # The crossbar and its brace.
        bar(px - 0.16, POLE_TOP - 0.05, px + 0.16, POLE_TOP - 0.05, 0.012),
        bar(px, POLE_TOP - 0.2, px + 0.1, POLE_TOP - 0.055, 0.006),
    ]
    # The insulators on the crossbar, the wire hanging from the right one.
    for ix in (2 * px - INSULATOR_X, INSULATOR_X):
        shapes.append('{"rect", x = %s, y = %s, w = %s, h = %s, r = 4}' % (
            num(round(mx(ix - 0.012), 1)), num(round(my(POLE_TOP - 0.045), 1)),
            num(round(0.024 / scale * 1000, 1)), num(round(0.05 / scale * 1000, 1))))
    xs = [INSULATOR_X + (3.25 - INSULATOR_X) * k / 40 for k in range(41)]
    ys = [wire(x) for x in xs]
    shapes += [bar(x0, y0, x1, y1, 0.005) for x0, y0, x1, y1 in zip(xs, ys, xs[1:], ys[1:])]
    return source(f"A pole with an electric wire. {SOURCE}.", round(w), round(h), shapes)


def tufts():
    """Grass on the bank and the floor, drawn with the foreground only: thin blades in mesh
    shapes."""
    shapes = []
    for x, y, size in ((-2.85, FLOOR + 0.14, 1.4), (-2.6, FLOOR + 0.08, 1.0), (-1.7, FLOOR, 1.5),
                       (-1.55, FLOOR, 0.9), (-0.95, FLOOR, 1.2), (1.7, FLOOR, 1.4),
                       (1.85, FLOOR, 1.0), (2.92, FLOOR + 0.12, 1.2)):
        for lean, height in ((-0.5, 0.07), (-0.2, 0.11), (0.05, 0.13), (0.3, 0.1), (0.55, 0.06)):
            h = height * size
            tip = (x + math.sin(lean) * h, y + math.cos(lean) * h)
            blade = [(x - 0.006, y - 0.01), (x + 0.006, y - 0.01), tip]
            shapes.append('{"polygon", points = {%s}}' % ", ".join(
                f"{mm(px + 3)}, {mm(py + 2.5)}" for px, py in blade))
    return shapes


def bends():
    """Round fillers under the bends of the shelf and the chute, drawn only, so that the legs'
    ends show no notch between them."""
    return ['{"circle", x = %s, y = %s, r = 30}' % (mm(x + 3), mm(y - 0.03 + 2.5))
            for x, y in TOP_SHELF[1:] + CHUTE[1:-1]]


def meshes():
    sitting = [(66, 44), (68, 45), (70, 44), (69, 42), (66, 43)]
    pecking = [(66, 44), (70, 38), (74, 26), (76, 12), (77, 6)]
    platform = "A crank platform of level 12, drawn from its fixtures."
    return {
        "lvl/12-flipper.mesh": body_source("Level 12's flipper in its own frame, the pivot 0.25 m "
                                           "left of the picture's middle.", "12.ser", [33],
                                           (1.0, 0.2), (0.25, 0), frame=True, every=True),
        "lvl/12-crank-1.mesh": body_source(platform, "12.ser", [78], (0.2, 0.5), (0, -0.25),
                                           frame=True, every=True),
        "lvl/12-crank-2.mesh": body_source(platform, "12.ser", [80], (0.2, 0.5), (0, -0.25),
                                           frame=True, every=True),
        "lvl/12-crank-3.mesh": body_source(platform, "12.ser", [81], (0.2, 0.252), (0, -0.126),
                                           frame=True, every=True),
        "obj/gear-ten.mesh": gear_source(f"A gear of ten teeth on a crank wheel. {SOURCE}.",
                                         GEAR_RADIUS, 10),
        "obj/pole.mesh": pole_source(),
        "anim/bird.mesh": bird_source("A bird on a wire looking about.", *BIRDS[0], sitting),
        "anim/birdpecking.mesh": bird_source("A bird on a wire pecking at it.", *BIRDS[1],
                                             pecking),
        "fg/12.mesh": body_source("Level 12's ground, tracks and hood, drawn from their "
                                  "fixtures, with grass.", "12.ser", [FRAME, GROUND, RODS, LAND],
                                  (6, 5), every=True, shapes=tufts() + bends()),
    }
