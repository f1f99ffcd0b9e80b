"""The machine of level 7, in the workshop: a lift on the left (the piston, whose motor follows a
sawtooth) raises the ball and drops back, every two seconds; at the top a hood throws the ball
over the shaft's wall onto a chain running over four gears, which carries it right to the gate
door. Beyond the door a landing leads to a gap over a pit, and a bridge on the far end of the
lift's yoke rises and falls in it with the lift, its top at most just under the landing's lip. A
ball that leaves the lip while the bridge rises below it drops onto the bridge and is carried up
to the exit ramp; leaving it at another moment, it falls past the bridge into the pit, whose
floor rolls it back under the chain into the lift, and the ball comes round to the door again.

The lift's shaft has a one-way flap low in its right wall that lets the ball in and never out, and
a skirt under the platform closes the way in while the platform is up.

The exit ramp and the pit's floor stand on columns from the ground; the tracks over the pit's
floor, the lintel and the chain's gears hang on rods from the ceiling, which collide with
nothing."""

import math

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source, source
from kit.numbers import num
from kit.parts.conveyor import conveyor
from kit.parts.door import door
from kit.parts.gear import gear, train
from kit.parts.ground import Support, column, face, ground
from kit.parts.sensor import sensor
from kit.shapes import ccw, path, rect, seg
from kit.world import World

GEARS = [10, 22, 31, 51]
LINKS = [k for k in range(52, 69) if k != 55]
BODIES = [1, 2, 3, 5, 6, 7, 16, 20, 21, 24, 25, 26, 28, 32, 33, 34, 55] + GEARS + LINKS
JOINTS = [1]

FLOOR = -1.6
TRACK = dict(friction=0.4, restitution=0.05)
DECOR = dict(density=1, category=2, mask=0)
# The lift's yoke and the frame never touch: they share a negative group.
FRAME_GROUP = -3
BALL_R = 0.1

# The lift: its shaft, the platform's top at rest and the stroke (under the sawtooth's full swing
# of 1 m, so the platform rests a while at the bottom).
LX = -2.42
SHAFT_HALF = 0.17
LIFT_BOTTOM = -1.3
STROKE = 0.9
TILT = 0.06  # the platform's fall to the right, over its width

# The chain's top run and the track from it to the door; the door, the gap and the exit ramp.
CHAIN_TOP = -0.64
DOOR_HINGE = (0.62, -0.38)
DOOR_LENGTH = 0.3
GAP = (1.14, 1.52)
LIP = -0.84
# The bridge's top at the top of the stroke, just under the landing's lip: the bridge never rises
# beside a ball on the landing, so it can only catch the ball from below or miss it.
BRIDGE_TOP = LIP - 0.02
# How far past the lip the bridge begins: a ball it misses drops onto the pit's floor beside it and
# most often rolls off under the landing before the bridge comes up through the floor; one the
# bridge does lift off the floor is thrown back onto the landing and drops into the pit again.
BRIDGE_SET = 0.14
WHEEL_AT, WHEEL_R = (0.95, -0.3), 0.1
# The door's counterweight, from its hinge.
WEIGHT_AT, WEIGHT_R, WEIGHT_DENSITY = (-0.11, 0.07), 0.035, 40
BED = 6  # under the chain's top run
EXIT_CUP = 2.45
LARGE, SMALL = 0.08, 0.048
CHAIN_X = (-1.35, -0.35)
LINK_WIDTH = 0.04
LINK_GROUP = -1  # the conveyor's own
# The lift's picture, in its frame: the definition draws it offset by the same origin.
PISTON_BOX, PISTON_ORIGIN = (4.4, 1.2), (1.93, -0.48)
# The pit's floor: steep under the gap, so a ball the bridge missed leaves its path at once, then
# nearly level back under the chain, and steep again before the shaft, where the ball settles
# against the skirt while the lift is up.
RETURN = [(GAP[1] + 0.12, -1.0), (GAP[0], -1.15), (0.55, -1.2), (-0.5, -1.235),
          (LX + SHAFT_HALF + 0.3, -1.245), (LX + SHAFT_HALF + 0.01, LIFT_BOTTOM + 0.005)]
# The running faces of the way out of the shaft, of the track from the chain to the door and the
# landing beyond it, and of the exit ramp, from left to right.
WAY_OUT = [(LX + SHAFT_HALF, LIFT_BOTTOM + STROKE - TILT - 0.15),
           (CHAIN_X[0] - 0.09, CHAIN_TOP + 0.015)]
TO_DOOR = [(CHAIN_X[1] + 0.15, CHAIN_TOP - 0.045), (0.45, CHAIN_TOP - 0.06),
           (DOOR_HINGE[0], CHAIN_TOP - 0.12), (0.78, CHAIN_TOP - 0.17), (GAP[0], LIP)]
EXIT_RAMP = [(GAP[1], BRIDGE_TOP - 0.1), (EXIT_CUP - 0.3, -1.25)]
CEILING = 1.6
# Columns under the pit's floor and the exit ramp, where no ball passes; the pit's far wall and
# the exit cup stand on their own.
COLUMNS = [column(RETURN[::-1], x) for x in (-1.55, -0.6, 0.2, 0.95)] + [
    column(EXIT_RAMP, x) for x in (1.75, 2.0)] + [
    Support(EXIT_CUP, -1.35, 0.4), Support(GAP[1] + 0.08, -1.12)]


def lift(world):
    """The yoke: the platform in the shaft with its skirt, a beam under the chain and the bridge
    over the gap; on prismatic joint 1, from its lowest place up by the stroke."""
    w = SHAFT_HALF - 0.01
    rise = BRIDGE_TOP - LIFT_BOTTOM - STROKE
    yoke = dict(density=4, friction=0.5, group=FRAME_GROUP)
    fixtures = [
        Polygon(ccw([(-w, 0), (w, -TILT), (w, -TILT - 0.06), (-w, -0.06)]), **yoke),
        Polygon(rect(w - 0.03, -STROKE - 0.1, w, -TILT - 0.05), **yoke),
        Polygon(rect(-0.03, -STROKE - 0.1, 0.03, -0.05), **DECOR),
        Polygon(rect(-0.03, -STROKE - 0.1, GAP[0] + 0.2 - LX, -STROKE - 0.05), **DECOR),
        Polygon(rect(GAP[0] + 0.17 - LX, -STROKE - 0.1, GAP[0] + 0.2 - LX, rise - 0.05), **DECOR),
        Polygon(ccw([(GAP[0] + BRIDGE_SET - LX, rise), (GAP[1] - 0.02 - LX, rise - 0.02),
                     (GAP[1] - 0.02 - LX, rise - 0.045), (GAP[0] + BRIDGE_SET - LX, rise - 0.025)]),
                **yoke),
    ]
    world.body(5, "dynamic", LX, LIFT_BOTTOM, fixtures)
    world.prismatic(1, 1, 5, (LX, LIFT_BOTTOM), (0, 0), (0, 1), limits=(0, STROKE, True))


def flap(world):
    """Low in the shaft's right wall: a flap the ball pushes inwards, which stops at the wall."""
    bid = world.hidden_body("the flap")
    hinge = (LX + SHAFT_HALF + 0.02, LIFT_BOTTOM + 0.3)
    world.body(bid, "dynamic", *hinge,
               [Polygon(rect(-0.015, -0.27, 0.015, 0), density=0.2, group=FRAME_GROUP)],
               owner="the flap")
    world.revolute(world.hidden_joint("the flap"), 1, bid, hinge, (0, 0), limits=(-1.5, 0, True),
                   owner="the flap")


def hood(x):
    """The hood's upper face: rising to the right, just over the ball at the top."""
    return LIFT_BOTTOM + STROKE + 0.07 + 0.88 * (x - (LX - SHAFT_HALF))


def frame():
    quads = []
    left, right = LX - SHAFT_HALF, LX + SHAFT_HALF
    top = LIFT_BOTTOM + STROKE
    # The shaft: its left wall, its right wall above the flap up to the way out, and the way out.
    quads.append(rect(left - 0.06, FLOOR, left, hood(left) + 0.02))
    quads.append(rect(right, LIFT_BOTTOM + 0.3, right + 0.06, top - TILT - 0.15))
    # Under the wall's foot a wedge turns a ball that the rising platform lifts at the way in
    # into the shaft, where it would otherwise jam the platform against the wall.
    quads.append(ccw([(right, LIFT_BOTTOM + 0.3), (right + 0.06, LIFT_BOTTOM + 0.3),
                      (right + 0.06, LIFT_BOTTOM + 0.25)]))
    quads.append(seg(*WAY_OUT[0], *WAY_OUT[1], 0.03))
    # The platform stops hard at the top and throws the ball up against the hood, which turns
    # it right, over the wall onto the way out.
    quads.append(seg(left, hood(left), right + 0.15, hood(right + 0.15), 0.05))
    # From the chain's end down to the door, and the landing beyond it.
    quads += path(TO_DOOR)
    # The lintel over the door, clear of the leaf's corners as it swings.
    quads.append(rect(DOOR_HINGE[0] - 0.05, DOOR_HINGE[1] + 0.05, DOOR_HINGE[0] + 0.05,
                      DOOR_HINGE[1] + 0.13))
    # The exit ramp and its cup.
    quads.append(seg(*EXIT_RAMP[0], *EXIT_RAMP[1], 0.05))
    quads.append(rect(EXIT_CUP - 0.3, -1.35, EXIT_CUP + 0.25, -1.3))
    quads.append(rect(EXIT_CUP + 0.25, -1.35, EXIT_CUP + 0.31, -0.95))
    # The pit's far wall and its floor, which rolls the ball back to the lift.
    quads.append(rect(GAP[1] + 0.05, RETURN[0][1], GAP[1] + 0.11, BRIDGE_TOP - 0.1))
    quads += path(RETURN)
    # A thin scoop lifts the ball off the chain's top run before the last gear; the links pass
    # through it.
    scoop = seg(CHAIN_X[1] - 0.12, CHAIN_TOP - 0.01, CHAIN_X[1] + 0.15, CHAIN_TOP - 0.045, 0.02)
    return [Polygon(q, group=FRAME_GROUP, **TRACK) for q in quads] + [
        Polygon(scoop, group=LINK_GROUP, **TRACK)]


def chain(world):
    """Four large gears under the chain, the upper left one on its motor; the small gears 21 and
    25 turn with the upper two, inside the loop. The top run slides on a bed, level."""
    high, low = CHAIN_TOP - 0.16, CHAIN_TOP - 0.21
    drive = gear(world, 51, (CHAIN_X[0], high), LARGE, teeth=10, motor=(40, -3.5, True),
                 friction=0.9)
    far = gear(world, 31, (CHAIN_X[1], high), LARGE, teeth=10)
    train(world, drive, [(21, SMALL, 6)], [math.radians(-15)])
    train(world, far, [(25, SMALL, 6)], [math.radians(195)])
    gears = [gear(world, 10, (CHAIN_X[0] + 0.35, low), LARGE, teeth=10),
             gear(world, 22, (CHAIN_X[1] - 0.35, low), LARGE, teeth=10), far, drive]
    link, _ = conveyor(world, gears, LINKS, width=LINK_WIDTH)
    reach = math.hypot(LARGE + drive.height / 2 + LINK_WIDTH / 2, link / 2)
    bed = rect(CHAIN_X[0] + 0.1, high + reach - LINK_WIDTH, CHAIN_X[1] - 0.1,
               high + reach - LINK_WIDTH / 2 - 0.01)
    world.body(BED, "static", 0, 0, [Polygon(bed, group=FRAME_GROUP, friction=0.05)])
    return link


def counterweight(world):
    """A weight on an arm up and back from the door's hinge, welded to the door: freed, the door
    swings open at once, so the ball rolls through at its own pace."""
    bid = world.hidden_body("the door's counterweight")
    arm = Polygon(seg(0, 0, *WEIGHT_AT, 0.012), density=1, mask=0)
    weight = Circle(WEIGHT_R, WEIGHT_AT, density=WEIGHT_DENSITY, mask=0)
    world.body(bid, "dynamic", *DOOR_HINGE, [arm, weight], owner="the door's counterweight")
    world.weld(world.hidden_joint("the door's counterweight"), 28, bid, (0, 0), (0, 0),
               owner="the door's counterweight")


def door_and_sensors(world):
    # The last leg before the door falls steeply, so the ball comes to rest against the door; the
    # door is heavy against its motor, so the ball's arrival barely swings it and the ball is not
    # thrown back. Its counterweight opens it the moment it is freed.
    door(world, 28, 1, DOOR_HINGE, DOOR_LENGTH, 1.4, density=2, torque=0.3, speed=0.5)
    counterweight(world)
    # The door's wheel: turned by the door object alone, so kinematic, and drawn in the relief.
    r = WHEEL_R
    spoke = [(0, -r / 8), (r, -r / 8), (r, r / 8), (0, r / 8)]
    world.body(32, "kinematic", *WHEEL_AT, [Circle(r, mask=0), Polygon(spoke, mask=0)])
    sensor(world, 16, (DOOR_HINGE[0], DOOR_HINGE[1] - 0.15), (0.22, 0.28))  # the door's hit area
    sensor(world, 26, (-1.9, CHAIN_TOP + 0.13), (0.1, 0.1))    # out of the lift: the intro
    sensor(world, 33, (0.48, CHAIN_TOP + 0.05), (0.06, 0.1))     # at the door: ready, waypoint 1
    sensor(world, 34, (GAP[0] - 0.02, LIP + 0.1), (0.04, 0.1))  # through it: waypoint 2
    sensor(world, 7, (0.4, -1.1), (0.08, 0.1))                  # rolling back from the pit: loss
    sensor(world, 20, (EXIT_CUP - 0.45, -1.1), (0.1, 0.15))     # past the gap: no return, win
    sensor(world, 24, (EXIT_CUP - 0.05, -1.2), (0.2, 0.08))     # the exit cup


def relief():
    """A pipe along the ceiling with two drops and their valves, a plate behind the lift, one
    behind the gate door, bosses behind the chain's end gears and a bracket over the exit, in
    millimetres of the 6 by 5 m scene from its lower left corner."""
    def mm(v, origin):
        return round((v + origin) * 1000)

    def plate(x0, y0, x1, y1, c):
        return (f'{{"rect", x = {mm(x0, 3)}, y = {mm(y0, 2.5)}, w = {round((x1 - x0) * 1000)}, '
                f'h = {round((y1 - y0) * 1000)}, r = {round(c * 1000)}}}')

    def boss(x, y, r):
        return f'{{"circle", x = {mm(x, 3)}, y = {mm(y, 2.5)}, r = {round(r * 1000)}}}'

    drops = [(-1.8, 1.55, 0.8, 1.2), (1.7, 1.55, 0.6, 1.0)]  # x, top, bottom, valve height
    shapes = [plate(-2.9, 1.55, 2.9, 1.62, 0.03)]
    shapes += [plate(x - 0.03, bottom, x + 0.03, top, 0.02) for x, top, bottom, _ in drops]
    shapes += [boss(x, valve, 0.09) for x, _, _, valve in drops]
    shapes += [plate(LX - 0.21, -1.3, LX + 0.21, -0.3, 0.04),
               plate(DOOR_HINGE[0] - 0.1, -0.65, DOOR_HINGE[0] + 0.42, -0.23, 0.04)]
    shapes += [boss(x, CHAIN_TOP - 0.11, 0.16) for x in CHAIN_X]
    shapes += [plate(EXIT_CUP - 1.05, -1.5, EXIT_CUP + 0.25, -1.44, 0.02),
               plate(EXIT_CUP - 0.45, -1.44, EXIT_CUP - 0.39, -0.94, 0.02)]
    return shapes


def ceiling():
    """The ceiling band and the rods down from it to the way out of the shaft, the track to the
    door, the landing beyond it, the lintel and the chain's upper gears. Inside the chain's loop
    a thin beam joins the upper gears' axles, with a drop to each lower gear and a post up to the
    bed, so the gears show between them. None of it collides."""
    high, low = CHAIN_TOP - 0.16, CHAIN_TOP - 0.21
    rods = [(WAY_OUT[0][0] + 0.45, face(WAY_OUT, WAY_OUT[0][0] + 0.45)), (CHAIN_X[0], high),
            (CHAIN_X[1], high), (0.2, face(TO_DOOR, 0.2)), (DOOR_HINGE[0], DOOR_HINGE[1]),
            (1.0, face(TO_DOOR, 1.0))]
    middle = sum(CHAIN_X) / 2
    parts = [rect(-3, CEILING, 3, 2.5), rect(CHAIN_X[0], high - 0.008, CHAIN_X[1], high + 0.008),
             rect(middle - 0.006, high, middle + 0.006, CHAIN_TOP - 0.05)]
    parts += [rect(x - 0.008, low, x + 0.008, high) for x in (CHAIN_X[0] + 0.35, CHAIN_X[1] - 0.35)]
    parts += [rect(x - 0.015, bottom, x + 0.015, CEILING) for x, bottom in rods]
    return [Polygon(q, **DECOR) for q in parts]


def world():
    w = World("7", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(1, "static", 0, 0, frame())
    ground(w, 2, FLOOR, COLUMNS, group=FRAME_GROUP, **TRACK)
    lift(w)
    flap(w)
    chain(w)
    door_and_sensors(w)
    w.body(3, "static", 0, 0, ceiling())
    w.body(55, "dynamic", LX - 0.02, LIFT_BOTTOM + BALL_R + 0.03,
           [Circle(BALL_R, density=1, friction=0.3, restitution=0.1)], bullet=True)
    return w


def owned(owner):
    """The id the world gives the hidden body of `owner`."""
    owners = world().ids.owners["body"]
    return next(bid for bid, who in owners.items() if who == owner)


def link_length():
    return chain(World("7", bodies=BODIES, joints=JOINTS))


def meshes():
    # The links drawn as a roller chain: plain links are rings round a slot, pinned links plates
    # with a hole at each pin; each reaches a link's half-width past its pins, so neighbours
    # overlap there and the wall shows through the slots and the pin holes.
    link = round(link_length() * 1000)
    r = round(LINK_WIDTH * 500) + 3
    w, h = link + 2 * r + 4, 2 * r + 4
    x, y, ends = num(w / 2), num(h / 2), [num((w - link) / 2), num((w + link) / 2)]
    ring = f'{{"link", x = {x}, y = {y}, length = {link}, r = {r}, width = 14, angle = 0}}'
    holes = ", ".join(f'{{"circle", x = {end}, y = {y}, r = 7}}' for end in ends)
    plate = (f'{{"bar", x0 = {ends[0]}, y0 = {y}, x1 = {ends[1]}, y1 = {y}, r = {r - 3}, '
             f'holes = {{{holes}}}}}')
    gear_box = 2 * (LARGE + 0.02)
    return {
        "lvl/7-piston.mesh": body_source(
            "Level 7's lift: platform, skirt, rod, yoke and bridge, in its own frame.", "7.ser",
            [5], PISTON_BOX, PISTON_ORIGIN, frame=True, every=True),
        "lvl/7-gear-large.mesh": body_source("A large gear of level 7's chain.", "7.ser", [51],
                                             (gear_box, gear_box), frame=True),
        "lvl/7-gear-small.mesh": body_source("A small gear of level 7, driving the chain.",
                                             "7.ser", [21], (0.16, 0.16), frame=True),
        "lvl/7-link-1.mesh": source("A plain link of level 7's chain.", w, h, [ring]),
        "lvl/7-link-2.mesh": source("A pinned link of level 7's chain.", w, h, [plate]),
        "lvl/7-door.mesh": body_source(
            "Level 7's gate door, hanging from its hinge, with its counterweight.", "7.ser",
            [28, owned("the door's counterweight")], (0.3, 0.52), (0, -DOOR_LENGTH / 2),
            frame=True, every=True),
        "lvl/7-relief.mesh": source("Level 7's relief on the workshop wall.", 6000, 5000,
                                    relief()),
        # The flap swings only while the ball pushes past it, so it is drawn closed.
        "fg/7.mesh": body_source("Level 7's ground, shaft, flap, tracks, door frame and hangers.",
                                 "7.ser", [1, 2, 3, BED, owned("the flap")], (6, 5), every=True),
    }
