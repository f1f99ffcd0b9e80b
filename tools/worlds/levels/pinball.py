"""The pinball table: a playfield between two flippers, a plunger lane up the right side whose
launch runs the orbit (the ramp) over the top and down the left chute, four balls waiting on
shelves beside the lane behind a sliding gate, bumpers, bells, star targets with their arrow
lamps, the magnet hole with its ball lock, three drop targets under the top ledge and two safety
pins between the flippers.

Two collision layers: a ball in play is of category 0x4 on the playfield and of 0x8 in the orbit
(the scene switches it at sensors 28 and 39); it collides with category 0x2 only. The playfield's
parts collide with 0x4 balls, the orbit's inner walls with 0x8 balls and the outer walls, the
lane and the flippers with both.

The gate (body 11) is a kinematic bar beside the shelves at 0.3, 0 and -0.3 m; its top stands
just above the highest shelf it still closes, so each drop of 0.3 m lets the highest waiting ball
roll off its shelf and down the feed into the lane above the plunger's head.
"""

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source, mm, source
from kit.parts.bumper import bumper
from kit.parts.flipper import flipper
from kit.parts.plunger import plunger
from kit.shapes import arc, box, rect, seg
from kit.world import World

BALLS = [5555, 5556, 5557, 5558]
STARS = {
    1: [(-0.9, 0.9), (-0.65, 0.9), (-0.4, 0.9), (-0.15, 0.9)],
    2: [(-1.22, -0.05), (-1.22, 0.2), (-1.22, 0.45)],
    3: [(0.72, -0.2), (0.72, 0.05), (0.72, 0.3)],
    4: [(-0.95, 0.55)],  # the magnet hole, 40001
    5: [(-0.36, -0.5), (-0.06, -0.5)],
}
ARROWS = {
    1: [(-1.1, 0.9), (0.05, 0.9)],
    2: [(-1.22, -0.3), (-1.22, 0.7)],
    3: [(0.72, -0.45), (0.72, 0.55)],
    4: [(-0.95, 0.3)],
}
BUMPERS = {52: (-0.55, 0.45), 54: (0.0, 0.58), 59: (-0.3, 0.12), 60: (0.3, 0.25)}
BELLS = {51: (-0.95, -0.3), 21: (0.55, -0.3), 44: (0.45, 0.95)}
DROP_TARGETS = {16: -0.55, 18: -0.35, 19: -0.15}  # joint and x; the target bodies are 71 to 73
HOLE = 40001
LOCK = 14
GATE = 11
PINS = {35: (-0.255, -1.25), 36: (-0.165, -1.25)}

BODIES = ([1, 11, 12, 14, 17, 18, 25, 28, 31, 32, 34, 35, 36, 39, 42, 45, 46, 47, 21, 44, 51,
           52, 54, 59, 60, 71, 72, 73] + BALLS +
          [10000 * i + j for i, stars in STARS.items() for j in range(1, len(stars) + 1)] +
          [10000 * i + 100 + j for i, arrows in ARROWS.items()
           for j in range(1, len(arrows) + 1)])
JOINTS = [16, 18, 19]

PLAYFIELD = dict(category=0x2, mask=0x4)
ORBIT = dict(category=0x2, mask=0x8)
BOTH = dict(category=0x2, mask=0xC)
SENSING = dict(category=0x2, mask=0xC, sensor=True)
WALL = dict(friction=0.1, restitution=0.2)

FRAME, SHELVES, LEDGE, PIVOTS = 2, 3, 4, 5
BALL_R = 0.05
LEFT, TOP, LANE_IN, LANE_OUT = -1.5, 1.6, 0.92, 1.1
CORNER = 0.5  # radius of the orbit's corners
TUBE = 0.16  # the orbit's width
LEFT_PIVOT, RIGHT_PIVOT = (-0.66, -1.05), (0.24, -1.05)
FLIPPER_LENGTH = 0.38
FLIPPER_LIMITS = (-0.5, 0.45)
FLIPPER_SPEED = 12
FLIPPER_TORQUE = 3
GATE_X = 1.345
SHELF_HEIGHTS = [0.3, 0.0, -0.3]
RESERVE_X = GATE_X + 0.015 + BALL_R + 0.005
FEED_FLOOR = -1.26
PLUNGER_X = (LANE_IN + 0.04 + LANE_OUT) / 2


def outer_walls():
    """The table's rim: the left side, the orbit's outer corners and top, the lane's outer wall
    with the feed's opening above the plunger, the inlane guides and the drain's sides."""
    ry = TOP - CORNER
    quads = [rect(LEFT - 0.06, -0.45, LEFT, ry)]
    quads += arc(LEFT + CORNER, ry, CORNER, 180, 90, 0.06, 8)
    quads.append(rect(LEFT + CORNER, TOP, LANE_OUT - CORNER, TOP + 0.06))
    quads += arc(LANE_OUT - CORNER, ry, CORNER, 90, 0, 0.06, 8)
    quads.append(rect(LANE_OUT, FEED_FLOOR + 0.16, LANE_OUT + 0.04, ry))
    quads.append(rect(LANE_OUT, -1.62, LANE_OUT + 0.04, FEED_FLOOR - 0.06))
    quads.append(seg(LEFT, -0.45, LEFT_PIVOT[0] - 0.04, LEFT_PIVOT[1] + 0.08))
    quads.append(seg(LANE_IN, -0.45, RIGHT_PIVOT[0] + 0.04, RIGHT_PIVOT[1] + 0.08))
    quads.append(rect(LEFT - 0.06, -1.3, LEFT, -0.45))
    quads.append(rect(LEFT, -1.3, LEFT_PIVOT[0] - 0.04, -1.24))
    quads.append(rect(RIGHT_PIVOT[0] + 0.04, -1.3, LANE_IN, -1.24))
    return [Polygon(q, **BOTH, **WALL) for q in quads]


def orbit_inner():
    """The orbit's inner walls, which only a ball of the orbit's layer meets: the corners, the
    chute down the left side to the inlane. The top's floor is the ramp, body 34."""
    ry = TOP - CORNER
    inner = CORNER - TUBE
    quads = arc(LEFT + CORNER, ry, inner - 0.04, 180, 90, 0.04, 8)
    quads += arc(LANE_OUT - CORNER, ry, inner - 0.04, 90, 0, 0.04, 6)
    quads.append(rect(LEFT + TUBE, -0.15, LEFT + TUBE + 0.04, ry))
    return [Polygon(q, **ORBIT, **WALL) for q in quads]


def lane(world):
    """The lane's inner wall (body 12, metal), the plunger (its base drawn on body 25, the block
    under it) and the lane's sensors: 32 just above the head, 31 and 28 at the lane's top."""
    world.body(12, "static", 0, 0, [Polygon(rect(LANE_IN, -1.62, LANE_IN + 0.04, TOP - CORNER),
                                            **BOTH, friction=0, restitution=0.1)])
    plunger(world, 1, PLUNGER_X, -1.62, -1.38, 0.12, long=False, head_half=(0.06, 0.02),
            base_half=(0.07, 0.02), head_density=6, fields=BOTH)
    world.body(25, "static", PLUNGER_X, -1.68, [Polygon(box(0, 0, 0.09, 0.04), **BOTH)])
    half = (LANE_OUT - LANE_IN - 0.04) / 2
    sense(world, 32, (PLUNGER_X, -1.28), (half, 0.04))
    sense(world, 31, (PLUNGER_X, 0.7), (half, 0.04))
    sense(world, 28, (PLUNGER_X, 0.85), (half, 0.04))
    world.body(46, "static", PLUNGER_X, -1.45, [Polygon(box(0, 0, 0.16, 0.25), **SENSING)])


def sense(world, bid, centre, half):
    world.body(bid, "static", *centre, [Polygon(box(0, 0, *half), **SENSING)])


def ramp(world):
    """The orbit's floor across the top, rising a little to the left: body 34, whose touch the
    scene turns into a push up and to the left."""
    y = TOP - TUBE
    floor = seg(LANE_OUT - CORNER, y - 0.02, LEFT + CORNER, y, 0.04)
    world.body(34, "static", 0, 0, [Polygon(floor, **ORBIT, friction=0.05)])
    sense(world, 39, (LEFT + TUBE / 2, -0.3), (TUBE / 2, 0.05))


def reserve(world):
    """Shelves at 0.3, 0 and -0.3 m sloping to the gate, the gate, the feed down to the lane."""
    shelves = []
    for h in SHELF_HEIGHTS:
        floor = h - BALL_R
        shelves.append(Polygon([(GATE_X, floor - 0.03), (1.56, floor - 0.01), (1.56, floor + 0.01),
                                (GATE_X, floor)], **BOTH, **WALL))
    shelves.append(Polygon(rect(1.56, -0.45, 1.6, 0.45), **BOTH, **WALL))
    shelves.append(Polygon(rect(GATE_X - 0.02, 0.45, 1.6, 0.49), **BOTH, **WALL))
    # The feed: the wall right of the falling ball below the gate, and the floor into the lane.
    shelves.append(Polygon(rect(GATE_X - 0.005, FEED_FLOOR, GATE_X + 0.025, -0.45), **BOTH,
                           **WALL))
    shelves.append(Polygon(seg(GATE_X + 0.025, FEED_FLOOR + 0.04, LANE_OUT, FEED_FLOOR), **BOTH,
                           **WALL))
    world.body(SHELVES, "static", 0, 0, shelves)
    world.body(GATE, "kinematic", GATE_X, 0.3,
               [Polygon(rect(-0.015, -0.78, 0.015, 0.08), **BOTH, friction=0)])


def playfield(world):
    for bid, at in BUMPERS.items():
        bumper(world, bid, at, 0.09, restitution=1.1, fields=PLAYFIELD)
    for bid, at in BELLS.items():
        bumper(world, bid, at, 0.06, restitution=0.9, fields=PLAYFIELD)
    for bid, at in PINS.items():
        world.body(bid, "static", *at, [Circle(0.028, restitution=0.3, **PLAYFIELD)])
    for i, stars in STARS.items():
        for j, at in enumerate(stars, 1):
            radius = 0.08 if i == 4 else 0.05
            world.body(10000 * i + j, "static", *at, [Circle(radius, **SENSING)])
    for i, arrows in ARROWS.items():
        for j, at in enumerate(arrows, 1):
            world.body(10000 * i + 100 + j, "static", *at,
                       [Circle(0.03, sensor=True, category=0x2, mask=0)])
    hx, hy = STARS[4][0]
    cup = [Polygon([(-0.07, -0.02), (-0.05, -0.04), (0, -0.085), (0, -0.065)], **PLAYFIELD),
           Polygon([(0, -0.085), (0.05, -0.04), (0.07, -0.02), (0, -0.065)], **PLAYFIELD)]
    world.body(LOCK, "static", hx, hy, cup, enabled=0)
    world.body(17, "static", -0.35, 1.41, [Polygon(box(0, 0, 0.1, 0.015), **PLAYFIELD)])
    world.body(42, "static", LEFT + TUBE + 0.02, -0.17,
               [Polygon(box(0, 0, 0.02, 0.02), **ORBIT, **WALL)])


def drop_targets(world):
    """The ledge under the orbit and the three targets hanging from it: a ball from below drives
    one up its joint (translation and speed negative), where the scene latches it."""
    world.body(LEDGE, "static", 0, 0, [Polygon(rect(-0.68, 1.27, -0.02, 1.33), **PLAYFIELD)])
    for (jid, x), bid in zip(DROP_TARGETS.items(), (71, 72, 73)):
        world.body(bid, "dynamic", x, 1.2,
                   [Polygon(box(0, 0, 0.06, 0.05), density=0.5, **PLAYFIELD, **WALL)],
                   fixed_rotation=True)
        world.prismatic(jid, LEDGE, bid, (x, 1.2), (0, 0), axis=(0, -1), limits=(-0.11, 0, True))


def flippers(world):
    world.body(PIVOTS, "static", 0, 0, [])
    bar = dict(fields=BOTH, torque=FLIPPER_TORQUE)
    flipper(world, 18, PIVOTS, LEFT_PIVOT, FLIPPER_LENGTH, FLIPPER_LIMITS, -FLIPPER_SPEED, **bar)
    flipper(world, 1, PIVOTS, RIGHT_PIVOT, -FLIPPER_LENGTH,
            (-FLIPPER_LIMITS[1], -FLIPPER_LIMITS[0]), FLIPPER_SPEED, **bar)
    world.body(45, "static", -1.6, -1.0, [Polygon(rect(0, -1.5, 1.6 - 0.21, 1.0), **SENSING)])
    world.body(47, "static", -0.21, -1.0, [Polygon(rect(0, -1.5, 1.13, 1.0), **SENSING)])


def balls(world):
    ball = [Circle(BALL_R, density=1, friction=0.2, restitution=0.2, category=0x4, mask=0x2)]
    world.body(5555, "dynamic", RESERVE_X, -0.6, ball, bullet=True, enabled=0)
    for bid, h in zip((5556, 5557, 5558), reversed(SHELF_HEIGHTS)):
        world.body(bid, "dynamic", RESERVE_X, h, ball, bullet=True)


def world():
    w = World("pinball", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(FRAME, "static", 0, 0, outer_walls() + orbit_inner())
    lane(w)
    ramp(w)
    reserve(w)
    playfield(w)
    drop_targets(w)
    flippers(w)
    balls(w)
    return w


def flipper_mesh():
    """The flipper drawn at twice the table's bar, the pivot 0.5 m left of the middle, so that at
    half size and shifted 0.25 m it covers the bar."""
    length, root, tip = 2 * FLIPPER_LENGTH, 0.12, 0.06
    x0, y0 = 0.4, 0.2
    outline = [(x0, y0 - root), (x0 + length, y0 - tip), (x0 + length, y0 + tip), (x0, y0 + root)]
    points = ", ".join(f"{mm(x)}, {mm(y)}" for x, y in outline)
    shapes = [f'{{"circle", x = {mm(x0)}, y = {mm(y0)}, r = {mm(root)}}}',
              f'{{"polygon", points = {{{points}}}}}',
              f'{{"circle", x = {mm(x0 + length)}, y = {mm(y0)}, r = {mm(tip)}}}']
    return source("The pinball flipper at twice the table's bar, the pivot 0.5 m left of the "
                  "middle.", 1800, 400, shapes, tolerance=0.5)


def legs():
    """The cabinet's legs and brace under the table and the reserve's column, drawn with the
    foreground in thousandths of its 6 by 5 m box, down to the bottom of the view."""
    def quad(x0, y0, x1, y1):
        return (f'{{"rect", x = {mm(x0 + 3)}, y = {mm(y0 + 2.5)}, w = {mm(x1 - x0)}, '
                f'h = {mm(y1 - y0)}}}')
    return [quad(LEFT - 0.06, -2.5, LEFT + 0.04, -1.3),
            quad(LANE_OUT - 0.06, -2.5, LANE_OUT + 0.04, -1.72),
            quad(1.5, -2.5, 1.6, -0.45),
            quad(LEFT + 0.04, -2.1, 1.5, -2.04),
            quad(GATE_X - 0.02, 0.49, GATE_X + 0.02, 0.56),
            quad(1.56, 0.49, 1.6, 0.56)]


def meshes():
    return {
        "obj/flipper.mesh": flipper_mesh(),
        "fg/pinball.mesh": body_source(
            "The pinball table's rim, orbit with its ramp, lane, shelves, ledge and posts.",
            "pinball.ser",
            [FRAME, SHELVES, LEDGE, 12, 17, 34, 42], (6, 5), every=True, shapes=legs(),
            tolerance=0.5),
    }

