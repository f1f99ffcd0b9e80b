"""The ants scene: a concrete floor seen from above, the drawing surface over all of it and the
pen on a jointed arm that reaches in from the lower right corner.

The floor has no gravity. The arm is a shoulder gear, an upper arm, an elbow gear, a forearm with
the hand and a wrist gear; the pen turns at the hand's tip and the mouse joint of the scene's pen
object drags it, the arm trailing behind. Nothing of the arm collides: the ants bump only into the
ink. The ink gauge is a blue slider beside the forearm, run back from the wrist towards the elbow
as a stroke uses its ink.
"""

import math

from kit.fixtures import Circle, Polygon
from kit.mesh import source
from kit.numbers import num
from kit.shapes import box
from kit.world import World

# The ids the scene's definition names.
BODIES = [1, 2, 3, 4, 5, 9, 10, 11]

SURFACE = (3.6, 2.6)   # half extents of the drawing surface, beyond every window's view
SHOULDER = (3.15, -2.15)
PEN = (1.2, -0.55)     # where the pen rests at the start
UPPER, FORE = 3.7, 3.7  # link lengths: together they reach every corner of the view
WRIST = 0.35           # the wrist gear's distance back from the pen
ARM_SCALE = 1.1        # the scene draws the arm meshes at this scale
ARM_OFFSET = 0.07      # and this far off their link's axis
GAUGE = (0.2, 0.03)    # the ink slider's half length and half width
GAUGE_RUN = (0.55, 1.75)  # how far back from the pen the slider sits, full and empty
GAUGE_SIDE = 0.1       # and beside the forearm's axis, clear of its black bar
SOURCE = "Written by tools/worlds/levels/ants.py"

MOUNT = "the pen's arm"
# Nothing of the arm touches anything; the pen's ink edges are the surface's own fixtures. The
# mouse joint's spring is tuned to the pen's mass alone, so the pen carries the weight and the arm
# is light enough to trail behind it.
LOOSE = {"category": 0x0001, "mask": 0, "density": 0.01}
PEN_DENSITY = 500


def elbow():
    """The elbow of the resting pose: the one of the two that lies off the right edge."""
    sx, sy = SHOULDER
    px, py = PEN
    d = math.hypot(px - sx, py - sy)
    along = (UPPER * UPPER - FORE * FORE + d * d) / (2 * d)
    across = math.sqrt(UPPER * UPPER - along * along)
    ux, uy = (px - sx) / d, (py - sy) / d
    return (sx + ux * along + uy * across, sy + uy * along - ux * across)


def link(w, bid, start, end, width):
    """A thin bar from `start` to `end`, its origin in its middle (where the scene centres its
    picture), turned along it."""
    angle = math.atan2(end[1] - start[1], end[0] - start[0])
    length = math.hypot(end[0] - start[0], end[1] - start[1])
    bar = Polygon(box(0, 0, length / 2, width / 2), **LOOSE)
    middle = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
    w.body(bid, "dynamic", *middle, [bar], angle=angle, angular_damping=2, linear_damping=2)
    return angle


def world():
    w = World("ants", gravity=(0, 0), bodies=BODIES, joints=[])
    hw, hh = SURFACE
    w.body(1, "static", 0, 0, [Polygon(box(0, 0, hw, hh), sensor=True)])
    e = elbow()
    tip_angle = math.atan2(PEN[1] - e[1], PEN[0] - e[0])
    wrist = (PEN[0] - WRIST * math.cos(tip_angle), PEN[1] - WRIST * math.sin(tip_angle))
    anchor = w.hidden_body(MOUNT)
    w.body(anchor, "static", *SHOULDER, owner=MOUNT)
    upper = link(w, 9, SHOULDER, e, 0.1)
    fore = link(w, 10, e, PEN, 0.08)
    # Each gear starts turned like the link it is welded to, so the welds hold it as it lies.
    for bid, at, radius, angle in ((3, SHOULDER, 0.3, upper), (4, e, 0.3, fore),
                                   (5, wrist, 0.15, fore)):
        w.body(bid, "dynamic", *at, [Circle(radius, **LOOSE)], angle=angle)
    pen = Circle(0.02, **{**LOOSE, "density": PEN_DENSITY})
    w.body(11, "dynamic", *PEN, [pen], angular_damping=2, linear_damping=2)
    back, side = GAUGE_RUN[0], GAUGE_SIDE
    gx = PEN[0] - back * math.cos(fore) - side * math.sin(fore)
    gy = PEN[1] - back * math.sin(fore) + side * math.cos(fore)
    w.body(2, "dynamic", gx, gy, [Polygon(box(0, 0, *GAUGE), **LOOSE)], angle=fore)

    def joint():
        return {"jid": w.hidden_joint(MOUNT), "owner": MOUNT}

    w.revolute(b1=anchor, b2=9, a1=(0, 0), a2=(-UPPER / 2, 0), **joint())
    w.weld(b1=9, b2=3, a1=(-UPPER / 2, 0), a2=(0, 0), **joint())
    w.revolute(b1=9, b2=10, a1=(UPPER / 2, 0), a2=(-FORE / 2, 0), **joint())
    w.weld(b1=10, b2=4, a1=(-FORE / 2, 0), a2=(0, 0), **joint())
    w.weld(b1=10, b2=5, a1=(FORE / 2 - WRIST, 0), a2=(0, 0), **joint())
    w.revolute(b1=10, b2=11, a1=(FORE / 2, 0), a2=(0, 0), **joint())
    full, empty = GAUGE_RUN
    w.prismatic(b1=10, b2=2, a1=(FORE / 2 - full, side), a2=(0, 0), axis=(-1, 0),
                limits=(0, empty - full, True), **joint())
    return w


def saw_gear(teeth, r, tip):
    """A saw blade: each tooth rises along the turn and drops straight back, around a hub."""
    c = tip + 10
    points = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        a1 = 2 * math.pi * (i + 0.85) / teeth
        points += [(c + r * math.cos(a0), c + r * math.sin(a0)),
                   (c + tip * math.cos(a1), c + tip * math.sin(a1))]
    flat = ", ".join(f"{num(round(x, 2))}, {num(round(y, 2))}" for x, y in points)
    holes = [f'{{"circle", x = {num(c)}, y = {num(c)}, r = {num(round(r * 0.22, 2))}}}']
    for i in range(5):
        a = 2 * math.pi * (i + 0.5) / 5
        holes.append(f'{{"circle", x = {num(round(c + 0.6 * r * math.cos(a), 2))}, '
                     f'y = {num(round(c + 0.6 * r * math.sin(a), 2))}, '
                     f'r = {num(round(r * 0.16, 2))}}}')
    shape = f'{{"polygon", points = {{{flat}}}, holes = {{{", ".join(holes)}}}}}'
    return source(f"The saw gears of the ants scene's pen arm. {SOURCE}.", 2 * c, 2 * c, [shape])


def arm_mesh(comment, length, width, side, pen=False):
    """A link `length` metres long and `width` wide once drawn at ARM_SCALE: its bar on the
    axis and a hydraulic cylinder beside it on `side` (+1 above, -1 below), so that the picture's
    middle lies ARM_OFFSET (before the scale) off the axis. With `pen` the bar ends in a grip
    holding a pen whose nib is the link's far end."""
    k = 1000 / ARM_SCALE
    off = ARM_OFFSET * 1000
    height = 4 * off
    mid = height / 2
    axis = mid - side * off
    cylinder = axis + side * 2 * off * 0.7
    long = length * k
    margin = width * k / 2 + 10  # the round ends stay inside the box
    span = long + 2 * margin

    def bar(x0, y0, x1, y1, r):
        return (f'{{"bar", x0 = {num(round(x0, 1))}, y0 = {num(round(y0, 1))}, '
                f'x1 = {num(round(x1, 1))}, y1 = {num(round(y1, 1))}, r = {num(round(r, 1))}}}')

    end = margin + long
    shapes = [bar(margin, axis, end - (0.36 * k if pen else 0), axis, width * k / 2)]
    if pen:
        grip, nib = end - 0.34 * k, end - 0.14 * k
        shapes += [
            f'{{"rect", x = {num(round(grip, 1))}, y = {num(round(axis - 0.07 * k, 1))}, '
            f'w = {num(round(0.18 * k, 1))}, h = {num(round(0.14 * k, 1))}, r = 12}}',
            f'{{"polygon", points = {{{num(round(nib, 1))}, {num(round(axis - 0.022 * k, 1))}, '
            f'{num(round(end, 1))}, {num(round(axis, 1))}, {num(round(nib, 1))}, '
            f'{num(round(axis + 0.022 * k, 1))}}}}}',
        ]
    shapes += [
        bar(margin + 0.18 * long, cylinder, margin + 0.55 * long, cylinder, 0.028 * k),
        bar(margin + 0.55 * long, cylinder, margin + 0.82 * long, cylinder, 0.012 * k),
        bar(margin + 0.16 * long, axis, margin + 0.18 * long, cylinder, 0.01 * k),
        bar(margin + 0.82 * long, cylinder, margin + 0.84 * long, axis, 0.01 * k),
    ]
    return source(f"{comment} {SOURCE}.", span, height, shapes)


def meshes():
    return {
        "lvl/ants-gear.mesh": saw_gear(24, 52, 62),
        "lvl/ants-arm.mesh": arm_mesh("The pen's upper arm, shoulder to elbow.", UPPER, 0.1, 1),
        "lvl/ants-hand.mesh": arm_mesh("The pen's forearm and hand, elbow to pen.", FORE, 0.08,
                                       -1, pen=True),
    }
