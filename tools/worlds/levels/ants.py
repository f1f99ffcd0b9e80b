"""The ants scene: a concrete floor seen from above, the drawing surface over all of it and the
pen on a jointed arm (`kit.parts.pen_arm`) whose shoulder lies off the lower right corner, its
elbow off the right edge, so that the forearm reaches in towards the pen. The floor has no
gravity; the ants bump only into the ink. The meshes draw the links, the saw gears and the hand
with its pen.
"""

import math

from kit.fixtures import Polygon
from kit.mesh import source
from kit.numbers import num
from kit.parts.pen_arm import PenArm, pen_arm
from kit.shapes import box
from kit.world import World

# The ids the scene's definition names.
BODIES = [1, 2, 3, 4, 5, 9, 10, 11]
ARM = PenArm(pen=11, gauge=2, upper=9, fore=10, gears=(3, 4, 5))

SURFACE = (3.6, 2.6)    # half extents of the drawing surface, beyond every window's view
SHOULDER = (3.15, -2.15)
PEN = (1.2, -0.55)      # where the pen rests at the start
UPPER, FORE = 3.7, 3.7  # link lengths: together they reach every corner of the view
ARM_SCALE = 1.1         # the scene draws the arm meshes at this scale
ARM_OFFSET = 0.07       # and this far off their link's axis
SOURCE = "Written by tools/worlds/levels/ants.py"


def world():
    w = World("ants", gravity=(0, 0), bodies=BODIES, joints=[])
    hw, hh = SURFACE
    w.body(1, "static", 0, 0, [Polygon(box(0, 0, hw, hh), sensor=True)])
    pen_arm(w, ARM, SHOULDER, PEN, (UPPER, FORE))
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
