"""Gears and gear trains: a gear body on a revolute joint, trains of gears placed at meshing
distance and joined by gear joints, so the machine turns as one, and gears that turn with a slider
as if it were a rack.

    first = gear(world, 10, (0.4, -0.2), radius=0.2, teeth=10, motor=(50, 2, True))
    gears = train(world, first, [(22, 0.1, 5), (31, 0.2, 10)], directions=[0, -math.pi / 3])
    rack(world, gear(world, 61, (1.2, 0.35), 0.1), 46, slider_joint)

A gear's `radius` is its pitch radius: its teeth reach half their height beyond it and its disc
ends half their height inside it, so two gears a sum of pitch radii apart interleave their teeth
tip to root. A gear without teeth is a plain disc of that radius. The gear's mesh comes from the
same fixtures: `mesh` gives the source the mesh maker draws them from.
"""

import math
from collections import namedtuple

from .. import mesh as meshes
from ..errors import WorldError
from ..fixtures import Circle, Polygon
from ..numbers import num

OWNER = "the gear"

# A gear as the world holds it: its body and joint ids, centre, pitch radius, tooth count (0 for a
# disc), tooth height, the angle of its first tooth and its fixtures.
Gear = namedtuple("Gear", "bid jid at radius teeth height angle fixtures")

# A tooth's default height, in tooth pitches, and the share of its half pitch its tip spans: small
# enough that the teeth of two gears of four teeth still pass each other.
HEIGHT_SHARE = 0.4
TIP_SHARE = 0.25

# Gears of one train whose tooth pitches differ by more than this do not mesh.
PITCH_TOLERANCE = 0.05


def _tooth(root, tip, teeth, turn):
    """One tooth standing on the root circle, half a pitch wide there and a quarter at its tip,
    its base sunk into the disc so the two are one outline."""
    half_pitch = math.pi / teeth
    inner = root - min(0.3 * (tip - root), 0.5 * root)
    base = root * math.sin(half_pitch / 2)
    top = half_pitch * TIP_SHARE
    points = [(inner, -base), (tip * math.cos(top), -tip * math.sin(top)),
              (tip * math.cos(top), tip * math.sin(top)), (inner, base)]
    c, s = math.cos(turn), math.sin(turn)
    return [(x * c - y * s, x * s + y * c) for x, y in points]


def _fixtures(radius, teeth, height, fields):
    if teeth == 0:
        return [Circle(radius, **fields)]
    root, tip = radius - height / 2, radius + height / 2
    return [Circle(root, **fields)] + [
        Polygon(_tooth(root, tip, teeth, 2 * math.pi * k / teeth), **fields)
        for k in range(teeth)]


def gear(world, bid, at, radius, teeth=0, height=None, on=None, jid=None, motor=None, angle=0,
         density=1, friction=0.4, group=None, hub=(0, 0)):
    """The gear body `bid` centred on the world point `at`, on a revolute joint to the body `on`
    (a hidden static anchor at `at` when None) with the id `jid` (hidden when None). `hub` is the
    pivot in `on`'s frame when `on` is given. `teeth` teeth of `height` (default 0.4 of the tooth
    pitch) stand round the pitch circle of `radius`; `angle` turns the first tooth off the x axis.
    `motor` is (torque, speed, enabled). Returns the `Gear`."""
    if radius <= 0:
        raise world.error("body", bid, f"a gear's radius {num(radius)} must be positive")
    if not isinstance(teeth, int) or teeth < 0 or teeth in (1, 2):
        raise world.error("body", bid, f"a gear has no teeth or at least 3, not {teeth!r}")
    if not teeth:
        height = 0
    elif height is None:
        height = HEIGHT_SHARE * 2 * math.pi * radius / teeth
    if teeth and not 0 < height < radius:
        raise world.error("body", bid, f"a gear's tooth height {num(height)} must be above 0 "
                          f"and below its radius {num(radius)}")
    fields = {"density": density, "friction": friction}
    if group is not None:
        fields["group"] = group
    fixtures = _fixtures(radius, teeth, height, fields)
    owner = f"gear {bid}"
    if on is None:
        on, hub = world.body(world.hidden_body(owner), "static", at[0], at[1], owner=owner), (0, 0)
    world.body(bid, "dynamic", at[0], at[1], fixtures, angle=angle or None)
    joint_owner = "the level"
    if jid is None:
        jid, joint_owner = world.hidden_joint(owner), owner
    world.revolute(jid, on, bid, hub, (0, 0), motor=motor, owner=joint_owner)
    return Gear(bid, jid, tuple(at), radius, teeth, height, angle, fixtures)


def _outer(g):
    return g.radius + g.height / 2


def _check_mesh(world, a, b):
    if (a.teeth == 0) != (b.teeth == 0):
        raise world.error("body", b.bid, f"gear {b.bid} cannot mesh with gear {a.bid}: only one "
                          "of them has teeth")
    if not a.teeth:
        return
    pitch_a, pitch_b = 2 * math.pi * a.radius / a.teeth, 2 * math.pi * b.radius / b.teeth
    if abs(pitch_a - pitch_b) > PITCH_TOLERANCE * max(pitch_a, pitch_b):
        raise world.error("body", b.bid, f"gear {b.bid} cannot mesh with gear {a.bid}: tooth "
                          f"pitch {num(round(pitch_b, 4))} against {num(round(pitch_a, 4))}")


def _facing_angle(a, b_teeth, direction):
    """The angle of the first tooth of a gear with `b_teeth` teeth placed from gear `a` in the
    world direction `direction`, so that a gap of it faces each tooth of `a` on the line between
    their centres."""
    # Where a's teeth sit on the centre line, in tooth pitches, counter-clockwise.
    offset = ((a.angle - direction) * a.teeth / (2 * math.pi)) % 1
    # Counter-clockwise on the other gear is clockwise on this one; half a pitch puts a gap there.
    mirrored = (-offset - 0.5) % 1
    return direction + math.pi + mirrored * 2 * math.pi / b_teeth


def _join(world, a, b):
    """The gear joint that turns `b` against `a`: at their tooth-count ratio, which keeps the teeth
    in step, or for discs their radius ratio. The joint of the smaller gear comes first, so the
    ratio written is at least 1 and its four decimals keep the two in step for hours."""
    ratio = b.teeth / a.teeth if a.teeth else b.radius / a.radius
    first, second = (a, b) if ratio >= 1 else (b, a)
    # The gear joint holds angle1 + ratio * angle2 constant.
    return world.gear(world.hidden_joint(f"gear {b.bid}"), first.bid, second.bid, first.jid,
                      second.jid, ratio=max(ratio, 1 / ratio), owner=f"gear {b.bid}")


def train(world, first, gears, directions, jids=None, density=1, friction=0.4, group=None):
    """Gears that each mesh with the one before, starting from the `Gear` `first`. `gears` are
    (bid, radius, teeth) and `directions` the world angle, one per gear, from the previous
    gear's centre to its own; `jids` the revolute joint ids the level names (None for hidden).
    Every pair is joined by a hidden gear joint, so each gear turns against the one before at the
    ratio of their tooth counts (of their radii for discs). Returns the gears, `first` included."""
    if len(directions) != len(gears):
        raise world.error("body", first.bid, f"a train of {len(gears)} gears after the first "
                          f"needs {len(gears)} directions, not {len(directions)}")
    jids = [None] * len(gears) if jids is None else jids
    placed = [first]
    for (bid, radius, teeth), direction, jid in zip(gears, directions, jids):
        before = placed[-1]
        distance = before.radius + radius
        at = (before.at[0] + distance * math.cos(direction),
              before.at[1] + distance * math.sin(direction))
        height = before.height if teeth else 0
        probe = Gear(bid, None, at, radius, teeth, height, 0, ())
        _check_mesh(world, before, probe)
        for other in placed[:-1]:
            if math.dist(other.at, at) < _outer(other) + _outer(probe):
                raise world.error("body", bid, f"gear {bid} runs into gear {other.bid}, which it "
                                  "is not joined to")
        angle = _facing_angle(before, teeth, direction) if teeth else 0
        placed.append(gear(world, bid, at, radius, teeth, height=height, jid=jid, angle=angle,
                           density=density, friction=friction, group=group))
        _join(world, before, placed[-1])
    return placed


def rack(world, g, slider, joint, clockwise=True):
    """Joins the `Gear` `g` to the prismatic joint `joint` of the body `slider` by a hidden gear
    joint, so the gear turns as if its pitch circle rolled on a rack along the slider: a radian
    for each `radius` metres the slider moves. It turns clockwise while the slider moves forward
    along its axis when `clockwise` (a gear above a rack that runs to the right), else
    counter-clockwise. Returns the gear joint's id."""
    if world.joint_kinds.get(joint) != "prismatic":
        raise world.error("body", g.bid, f"gear {g.bid} runs on a rack only along a prismatic "
                          f"joint, not joint {joint}")
    owner = f"gear {g.bid}"
    # The gear joint holds angle + ratio * translation constant.
    ratio = (1 if clockwise else -1) / g.radius
    return world.gear(world.hidden_joint(owner), g.bid, slider, g.jid, joint, ratio=ratio,
                      owner=owner)


def speed_ratio(gears):
    """The last gear's angular speed over the first's, as the train turns them."""
    if len(gears) < 2:
        raise WorldError("a train needs at least two gears to have a ratio")
    sign = -1 if len(gears) % 2 == 0 else 1
    first, last = gears[0], gears[-1]
    return sign * (first.teeth / last.teeth if first.teeth else first.radius / last.radius)


def mesh(world_file, g, comment=None):
    """The gear's mesh source: the mesh maker draws its body's fixtures from the world file, in
    the gear's own frame, in a square box round its teeth."""
    side = 2 * (g.radius + g.height / 2)
    return meshes.body_source(comment or f"Gear {g.bid}, drawn from its fixtures.", world_file,
                              [g.bid], (side, side), frame=True)
