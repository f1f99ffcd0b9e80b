"""The card game's table: the player's ten slots over a floor that slopes to the pile entrance in
the middle, the computer player's ten small slots high behind them, the claw that hangs over the
entrance, and the two pairs of sliding doors under it.

A ball let go by a player slot rolls down the floor into the entrance pit and rests on the top
doors, touching the sensor; the top doors drop it onto the bottom doors, where it lies as the top
card until the next card comes in and the bottom doors drop it down the chute into the bin. The
computer player's small balls drop from their slots straight into the bin under their row.

Collision categories: the card balls of the player's side ("fg", 0x4) meet the frame (0x1), the
claw and the doors (0x2, which meet nothing else, so they slide and sink through the frame); the
computer's balls ("bg", 0x10) meet only their own slots (0x1) and their bin (0x8). Each bin meets
only its own kind of ball, so nothing else ever touches one.
"""

import math

from kit.fixtures import Circle, Polygon
from kit.mesh import mm, source
from kit.parts.drawer import bracket_pieces, drawer
from kit.shapes import box, ccw, mirror, rect
from kit.world import World

PLAYER_SLOTS = [100 + 10 * i for i in range(10)]
COMPUTER_SLOTS = [200 + 10 * i for i in range(10)]
SLOT_PIECES = [slot + k for slot in PLAYER_SLOTS + COMPUTER_SLOTS for k in (5, 6, 7)]
BODIES = ([1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 26, 666, 667, 668,
           777] + PLAYER_SLOTS + COMPUTER_SLOTS + SLOT_PIECES)
JOINTS = [501, 505, 506, 510, 511, 520, 521]

FG_R = 0.15   # a player's card ball
BG_R = 0.075  # a computer player's card ball
FG_WALL = FG_R / 4
# The computer's slots are the player's at half size, so one drawing serves both.
BG_SLOT_R = (FG_R + 0.01) / 2 - 0.01
BG_WALL = FG_WALL / 2

MACHINE = 0x2
FG = 0x4
BG_BIN = 0x8
BG = 0x10

SLOT_Y = -0.05
SLOT_XS = [0.5 + 0.45 * k for k in range(5)]  # from the middle outwards
ROW_Y = 1.4                                    # the computer's slots
ROW_XS = [0.55 + 0.3 * k for k in range(5)]
# The scene draws each bracket piece turned by this angle (the right half mirrored), so the
# drawings are turned back by it and show the slot as it collides.
DRAWN_TURN = math.pi / 4

RIM_X = 0.33                # the entrance pit's walls
RIM_Y = -0.72               # where the floor meets the pit
FLOOR_END = (2.65, -0.58)   # the floor's outer end
TOP_DOOR_Y = -0.95          # the top doors' seam
BOTTOM_DOOR_Y = -1.35
CHAMBER_X = 0.2
DOOR_T = 0.04
DOOR_SLOPE = math.radians(15)
BIN_Y = -1.75

# The arm's translation runs down from 0; freed between 0 and 3 it drops to 3, where the hand
# stands round a ball resting on the top doors without touching it, so the hand closes freely.
CLAW_X = 0.0
RESTING = -0.785             # the middle of a ball resting on the top doors
CLAW_TOP = RESTING + 3       # body 26 with the arm at translation 0
CLAW_AT = CLAW_TOP - 1.0     # the claw hangs at translation 1 when idle
BASE_Y = 1.95

SHAPE = "Written by tools/worlds/levels/rain.py"
# The frame's pieces that no definition names: drawn by the foreground mesh.
FRAME_BODY = 2000


def given(fixtures, **fields):
    return [f.with_fields(**fields) for f in fixtures]


def player_slot_x(i):
    """Slot body 100 + 10 i: the first five left of the middle, outermost first."""
    return -SLOT_XS[4 - i] if i < 5 else SLOT_XS[i - 5]


def computer_slot_x(i):
    return -ROW_XS[4 - i] if i < 5 else ROW_XS[i - 5]


def slots(w):
    for i, bid in enumerate(PLAYER_SLOTS):
        x = player_slot_x(i)
        drawer(w, bid, (x, SLOT_Y), FG_R, touch=True, friction=0.2)
        for k in (5, 6, 7):
            w.body(bid + k, "static", x, SLOT_Y)
    for i, bid in enumerate(COMPUTER_SLOTS):
        x = computer_slot_x(i)
        drawer(w, bid, (x, ROW_Y), BG_SLOT_R, wall=BG_WALL, friction=0.2)
        for k in (5, 6, 7):
            w.body(bid + k, "static", x, ROW_Y)


def hanger(x, top, bottom, half=0.02):
    return Polygon(rect(x - half, bottom, x + half, top), mask=0)


def table(w):
    """Bodies 8 and 9 are the two halves of the floor, each down to the pit's wall; 1 and 10 the
    chamber's and the chute's walls; the rest of the frame, which the mesh of the foreground
    draws, is one body of its own."""
    ex, ey = FLOOR_END
    half = [(-ex, ey - 0.16), (-RIM_X, TOP_DOOR_Y - 0.05), (-RIM_X, RIM_Y), (-ex, ey)]
    w.body(8, "static", 0, 0, [Polygon(half, friction=0.4)])
    w.body(9, "static", 0, 0, [Polygon(mirror(half), friction=0.4)])
    wall = rect(-RIM_X, -2.5, -CHAMBER_X, TOP_DOOR_Y - 0.05)
    w.body(1, "static", 0, 0, [Polygon(wall)])
    w.body(10, "static", 0, 0, [Polygon(mirror(wall))])

    # The lips at the floor's ends, the rail the slots hang from, the legs, the cap under the
    # bin and the ground.
    roof = (FG_R + 0.01) + FG_WALL / 2
    left = [Polygon(rect(-ex - 0.08, ey - 0.16, -ex, ey + 0.12)),
            Polygon(rect(-ex, 0.3, -0.3, 0.36), mask=0),
            Polygon(rect(-ex + 0.1, -2.0, -ex + 0.22, ey - 0.16), mask=0)]
    left += [hanger(-x, 0.31, SLOT_Y + roof) for x in SLOT_XS]
    frame = left + [Polygon(mirror(f.points), **f.fields) for f in left]
    frame += [Polygon(rect(-CHAMBER_X, -2.0, CHAMBER_X, BIN_Y - 0.12)),
              Polygon([(-3.2, -2.5), (3.2, -2.5), (3.2, -2.0), (-3.2, -1.9)], mask=0)]
    w.body(FRAME_BODY, "static", 0, 0, frame, owner="the table")


def door(half_width, thickness, seam_y):
    """A left door's polygon, its seam end at x 0: the top face falls towards the seam."""
    rise = half_width * math.tan(DOOR_SLOPE)
    return [(-half_width, seam_y + rise - thickness), (0, seam_y - thickness), (0, seam_y),
            (-half_width, seam_y + rise)]


def doors(w):
    machine = dict(category=MACHINE, mask=FG, friction=0.1, density=20)
    for left, right, jl, jr, frame, half, seam, travel in (
            (18, 19, 510, 511, (8, 9), RIM_X, TOP_DOOR_Y, RIM_X + 0.01),
            (21, 22, 520, 521, (10, 10), CHAMBER_X, BOTTOM_DOOR_Y, CHAMBER_X + 0.05)):
        shape = door(half, DOOR_T, seam)
        w.body(left, "dynamic", 0, 0, [Polygon(shape, **machine)], fixed_rotation=True)
        w.body(right, "dynamic", 0, 0, [Polygon(mirror(shape), **machine)], fixed_rotation=True)
        closed = (500, -1, True)
        w.prismatic(jl, frame[0], left, (0, 0), (0, 0), axis=(-1, 0), motor=closed,
                    limits=(0, travel, True))
        w.prismatic(jr, frame[1], right, (0, 0), (0, 0), axis=(1, 0), motor=closed,
                    limits=(0, travel, True))


# The claw's hand round body 26 (the point a served ball is made at), in 26's frame.
# The palm's underside is a flat roof over the ball, so a ball pressed against it slides under
# its middle.
PALM = [Polygon([(-0.2, 0.108), (0, 0.158), (0, 0.215), (-0.2, 0.215)]),
        Polygon([(0, 0.158), (0.2, 0.108), (0.2, 0.215), (0, 0.215)])]
HINGE = (0.185, 0.175)
# The right pincer, hanging from its hinge: an outer bar and a hook under the ball.
PINCER = [Polygon(ccw([(0.17, 0.16), (0.21, 0.16), (0.215, -0.12), (0.175, -0.12)])),
          Polygon([(0.07, -0.18), (0.2, -0.18), (0.215, -0.12), (0.175, -0.12), (0.07, -0.15)])]
ROD = [Polygon(rect(-0.025, 0.215, 0.025, 3.2))]
SLEEVE = [Polygon(rect(-0.045, 1.45, 0.045, BASE_Y - 0.05))]
BASE = [Polygon([(-0.35, BASE_Y - 0.05), (0.35, BASE_Y - 0.05), (0.25, BASE_Y + 0.05),
                 (-0.25, BASE_Y + 0.05)]),
        Polygon(rect(-2.4, BASE_Y + 0.05, 2.4, BASE_Y + 0.12))]


def in_frame(fixtures, dx, dy):
    return [Polygon([(x - dx, y - dy) for x, y in f.points], **f.fields) for f in fixtures]


def claw(w):
    x, y = CLAW_X, CLAW_AT
    claws = dict(category=MACHINE, mask=FG, friction=0.6, density=20)
    nothing = dict(mask=0, density=2)
    w.body(16, "static", x, 0, given(BASE, mask=0))
    w.body(15, "static", x, 0, given(SLEEVE, **nothing))
    w.body(13, "dynamic", x, y, given(PALM, **claws))
    w.body(14, "dynamic", x, y, given(ROD, **nothing))
    w.body(26, "dynamic", x, y, [Circle(0.05, mask=0, density=20)])
    hx, hy = HINGE
    w.body(12, "dynamic", x + hx, y + hy, given(in_frame(PINCER, hx, hy), **claws))
    w.body(11, "dynamic", x - hx, y + hy,
           given([Polygon(mirror(f.points)) for f in in_frame(PINCER, hx, hy)], **claws))
    w.weld(w.hidden_joint("the claw"), 13, 14, (0, 0), (0, 0), owner="the claw")
    w.weld(w.hidden_joint("the claw"), 13, 26, (0, 0), (0, 0), owner="the claw")
    # The arm slides down its axis: at translation 0 body 26 is at CLAW_TOP.
    w.prismatic(501, 16, 13, (x, CLAW_TOP), (0, 0), axis=(0, -1), motor=(200, -2, False),
                limits=(-1, 1, True))
    w.revolute(505, 13, 12, HINGE, (0, 0), motor=(5, 0.5, True), limits=(0, 0.35, True))
    w.revolute(506, 13, 11, (-hx, hy), (0, 0), motor=(5, -0.5, True), limits=(-0.35, 0, True))


def scenery(w):
    """Behind the table: the computer's shelf under its row (2), the beam its slots hang from (5)
    and the two posts (6, 7); none of them collides."""
    w.body(2, "static", 0, 0, [Polygon(rect(-2.0, ROW_Y - 0.32, 2.0, ROW_Y - 0.27), mask=0)])
    w.body(5, "static", 0, 0, [Polygon(rect(-2.1, ROW_Y + 0.13, 2.1, ROW_Y + 0.18), mask=0)])
    for bid, x in ((6, -2.05), (7, 2.05)):
        w.body(bid, "static", x, 0, [Polygon(rect(-0.04, -0.6, 0.04, ROW_Y + 0.13), mask=0)])


def bins(w):
    w.body(668, "static", 0, ROW_Y - 0.3,
           [Polygon(box(0, 0, 2.0, 0.03), sensor=True, category=BG_BIN, mask=BG)])
    w.body(777, "static", 0, BIN_Y,
           [Polygon(box(0, 0, CHAMBER_X - 0.01, 0.05), sensor=True, category=MACHINE, mask=FG)])


def world():
    w = World("rain", gravity=(0, -9.81), bodies=BODIES, joints=JOINTS)
    if w.hidden_body("the table") != FRAME_BODY:
        raise w.error("body", FRAME_BODY, "the foreground mesh draws the frame from this id")
    table(w)
    slots(w)
    doors(w)
    claw(w)
    scenery(w)
    bins(w)
    w.body(666, "static", 0, (TOP_DOOR_Y + RIM_Y) / 2 - 0.01,
           [Polygon(box(0, 0, RIM_X, (RIM_Y - TOP_DOOR_Y) / 2 - 0.02), sensor=True)])
    w.body(667, "static", 0, RIM_Y - 0.05)
    return w


def slot_piece(comment, piece):
    """A piece of the player's slot bracket, turned back, in a box centred on the slot."""
    size = 2 * ((FG_R + 0.01 + FG_WALL) * math.sqrt(2) + 0.01)
    half = size / 2
    c, s = math.cos(-DRAWN_TURN), math.sin(-DRAWN_TURN)
    turned = [(x * c - y * s, x * s + y * c) for x, y in piece.points]
    points = ", ".join(f"{mm(x + half)}, {mm(y + half)}" for x, y in turned)
    return source(f"{comment} {SHAPE}.", size * 1000, size * 1000,
                  [f'{{"polygon", points = {{{points}}}}}'])


# The rank labels 7, 8, 9, 10, J, Q, K and A as strokes in a box of 160 mm, each stroke a bar
# (x0, y0, x1, y1), a ring (x, y, r) or an oval (x, y, rx, ry).
STROKE = 9
GLYPHS = [
    [("bar", 52, 122, 108, 122), ("bar", 108, 122, 72, 38)],
    [("ring", 80, 104, 19), ("ring", 80, 59, 24)],
    [("ring", 80, 99, 24), ("bar", 103, 92, 88, 38)],
    [("bar", 50, 38, 50, 122), ("oval", 98, 80, 23, 42)],
    [("bar", 100, 122, 100, 66), ("bar", 100, 66, 84, 40), ("bar", 84, 40, 62, 48)],
    [("oval", 80, 82, 30, 40), ("bar", 92, 58, 114, 34)],
    [("bar", 55, 38, 55, 122), ("bar", 64, 82, 108, 122), ("bar", 72, 88, 110, 38)],
    [("bar", 80, 122, 48, 38), ("bar", 80, 122, 112, 38), ("bar", 62, 70, 98, 70)],
]


def stroke(shape):
    kind, *v = shape
    if kind == "bar":
        return '{"bar", x0 = %d, y0 = %d, x1 = %d, y1 = %d, r = %d}' % (*v, STROKE)
    if kind == "ring":
        x, y, r = v
        return '{"ring", x = %d, y = %d, r = %d, width = %d}' % (x, y, r, 2 * STROKE)
    x, y, rx, ry = v
    hole = '{"ellipse", x = %d, y = %d, rx = %d, ry = %d, angle = 0}' % (
        x, y, rx - 2 * STROKE, ry - 2 * STROKE)
    return '{"ellipse", x = %d, y = %d, rx = %d, ry = %d, angle = 0, holes = {%s}}' % (
        x, y, rx, ry, hole)


def meshes():
    roof, left, right = bracket_pieces(FG_R, FG_WALL)
    labels = {f"lvl/rain-label-{rank}.mesh": source(
        f"The rank label {rank} of a card ball. {SHAPE}.", 160, 160, [stroke(s) for s in glyph])
        for rank, glyph in enumerate(GLYPHS)}
    return {**labels,
        "obj/drop-arm-1.mesh": slot_piece("A card slot's roof.", roof),
        "obj/drop-arm-2.mesh": slot_piece("A card slot's left jaw.", left),
        "obj/drop-arm-3.mesh": slot_piece("A card slot's right jaw.", right),
    }
