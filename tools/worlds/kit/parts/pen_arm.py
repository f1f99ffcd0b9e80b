"""A pen on a jointed arm, for the graffiti object: a hidden mount, an upper arm and a forearm on
revolute joints, a saw gear welded at the shoulder, the elbow and the wrist, the pen turning at
the forearm's tip and an ink gauge on a prismatic joint beside the forearm.

    pen_arm(world, PenArm(pen=11, gauge=2, upper=9, fore=10, gears=(3, 4, 5)),
            shoulder=(3.15, -2.15), rest=(1.2, -0.55), lengths=(3.7, 3.7))

The graffiti object drags the pen with a mouse joint whose spring is tuned to the pen's mass
alone, so the pen carries the weight and the arm is light enough to trail behind it. Nothing of
the arm collides with anything. Each link's origin is its middle, where a level centres the
link's picture. The elbow of the resting pose is the one clockwise of the line from the shoulder
to the pen (`bend` -1 takes the other). The gauge's joint runs from 0 (no ink used) to the
length of its run, back from the wrist towards the elbow.
"""

import math
from collections import namedtuple

from ..fixtures import Circle, Polygon
from ..numbers import num
from ..shapes import box

OWNER = "the pen's arm"

PenArm = namedtuple("PenArm", "pen gauge upper fore gears")

LOOSE = {"category": 0x0001, "mask": 0, "density": 0.01}
PEN_DENSITY = 500
DAMPING = {"angular_damping": 2, "linear_damping": 2}


def _elbow(world, arm, shoulder, rest, lengths, bend):
    sx, sy = shoulder
    px, py = rest
    upper, fore = lengths
    d = math.hypot(px - sx, py - sy)
    if not abs(upper - fore) < d < upper + fore:
        raise world.error("body", arm.pen, f"the pen's arm of {num(upper)} and {num(fore)} m "
                          f"cannot reach its rest {num(d)} m from the shoulder")
    along = (upper * upper - fore * fore + d * d) / (2 * d)
    across = bend * math.sqrt(upper * upper - along * along)
    ux, uy = (px - sx) / d, (py - sy) / d
    return (sx + ux * along + uy * across, sy + uy * along - ux * across)


def _link(world, bid, start, end, width):
    angle = math.atan2(end[1] - start[1], end[0] - start[0])
    length = math.hypot(end[0] - start[0], end[1] - start[1])
    middle = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
    world.body(bid, "dynamic", *middle, [Polygon(box(0, 0, length / 2, width / 2), **LOOSE)],
               angle=angle, **DAMPING)
    return angle


def pen_arm(world, arm, shoulder, rest, lengths, widths=(0.1, 0.08), gears=(0.3, 0.3, 0.15),
            wrist=0.35, gauge=((0.2, 0.03), 0.1, (0.55, 1.75)), bend=1):
    """Builds the arm with the pen at `rest`: `lengths` and `widths` of the upper arm and the
    forearm, the radii of the three `gears`, the wrist gear `wrist` metres back from the pen, and
    the gauge's half size, its distance beside the forearm's axis and its run (how far back from
    the pen it sits with no ink used and with all of it). Returns the gauge's joint id."""
    e = _elbow(world, arm, shoulder, rest, lengths, bend)
    upper, fore = lengths
    anchor = world.hidden_body(OWNER)
    world.body(anchor, "static", *shoulder, owner=OWNER)
    upper_angle = _link(world, arm.upper, shoulder, e, widths[0])
    fore_angle = _link(world, arm.fore, e, rest, widths[1])
    wrist_at = (rest[0] - wrist * math.cos(fore_angle), rest[1] - wrist * math.sin(fore_angle))
    # Each gear starts turned like the link it is welded to, so the weld holds it as it lies.
    placed = zip(arm.gears, (shoulder, e, wrist_at), gears, (upper_angle, fore_angle, fore_angle))
    for bid, at, radius, angle in placed:
        world.body(bid, "dynamic", *at, [Circle(radius, **LOOSE)], angle=angle)
    pen = Circle(0.02, **{**LOOSE, "density": PEN_DENSITY})
    world.body(arm.pen, "dynamic", *rest, [pen], **DAMPING)
    size, side, (full, empty) = gauge
    gx = rest[0] - full * math.cos(fore_angle) - side * math.sin(fore_angle)
    gy = rest[1] - full * math.sin(fore_angle) + side * math.cos(fore_angle)
    world.body(arm.gauge, "dynamic", gx, gy, [Polygon(box(0, 0, *size), **LOOSE)],
               angle=fore_angle)

    def joint():
        return {"jid": world.hidden_joint(OWNER), "owner": OWNER}

    world.revolute(b1=anchor, b2=arm.upper, a1=(0, 0), a2=(-upper / 2, 0), **joint())
    world.weld(b1=arm.upper, b2=arm.gears[0], a1=(-upper / 2, 0), a2=(0, 0), **joint())
    world.revolute(b1=arm.upper, b2=arm.fore, a1=(upper / 2, 0), a2=(-fore / 2, 0), **joint())
    world.weld(b1=arm.fore, b2=arm.gears[1], a1=(-fore / 2, 0), a2=(0, 0), **joint())
    world.weld(b1=arm.fore, b2=arm.gears[2], a1=(fore / 2 - wrist, 0), a2=(0, 0), **joint())
    world.revolute(b1=arm.fore, b2=arm.pen, a1=(fore / 2, 0), a2=(0, 0), **joint())
    return world.prismatic(b1=arm.fore, b2=arm.gauge, a1=(fore / 2 - full, side), a2=(0, 0),
                           axis=(-1, 0), limits=(0, empty - full, True), **joint())
