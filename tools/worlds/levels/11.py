"""The machine of level 11, in the workshop: a short plunger in a tube whose curved top throws the
ball onto a track running down to a door; the door opens to a tap and lets the ball roll on into
the top of a four-armed wheel. A full pull flies the ball over the track and the door onto a high
shelf that drops it into the same wheel (the bonus route).

The wheel (body 3) turns a quarter at a time on its pulsing joint and tips the ball off to the
left into a second such wheel (body 6), which pulses more slowly and tips it onto a rocking tray
(body 16). The tray's slow oscillator tilts it one way and the other: tilted right it holds the
ball against a stop, tilted left it rolls it down to the exit by the floor.

The tube, the tracks, the shelf and the wheels stand on columns from the ground or hang from
rods."""

import math

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source
from kit.parts.arm import arm
from kit.parts.door import door
from kit.parts.ground import column, face, ground
from kit.parts.plunger import plunger as plunger_assembly
from kit.parts.pulse_rotor import pulse_rotor
from kit.parts.sensor import sensor
from kit.parts.tube import hooded_tube, lintel
from kit.shapes import path, rect
from kit.world import World

# The ids the level's definition names.
BODIES = [3, 6, 11, 12, 15, 16, 23, 24, 25, 26, 28, 32, 35, 55, 100, 111, 116, 117, 118, 119, 124,
          125]
JOINTS = [1, 2, 6]

# The plunger: base 111 on the floor, head 100 on its prismatic joint; the tube around them.
PX = -2.4
BASE_Y = -1.35
HEAD_Y = -0.95
TRAVEL = 0.22
BALL_R = 0.1
TRACK = dict(friction=0.2, restitution=0.05)
DECOR = dict(density=1, category=2, mask=0)

# The tube and tracks (body 1, the door's ground too), the ground with its columns (body 2), the
# stands and rods that collide with nothing (body 4), and the columns' feet with the workbench
# beside the tube (body 5).
FRAME, GROUND, STANDS, BENCH = 1, 2, 4, 5
FLOOR = BASE_Y - 0.05
ABOVE = 2.5  # the top of the scene, out of sight in every window shape

# The pulsing wheels: centre, and the length of each arm from the centre. Each rests with its
# arms crossed at 45 degrees, a V open upwards that holds the ball.
WHEEL_A = (1.12, -0.42)
WHEEL_B = (0.72, -1.0)
ARM = 0.3
# The rocking tray on the slow oscillator, its pivot, half length and the tilt either way.
TRAY = (0.0, -1.27)
TRAY_HALF = 0.4
TRAY_TILT = 0.2

# The running faces, from left to right: the track down to the door and on to the first wheel,
# and the high shelf of the bonus route that ends over it.
TRACK_RUN = [(PX + 0.16, 0.45), (-1.6, 0.2), (-0.9, 0.02), (0.0, -0.12), (0.3, -0.14),
             (0.85, -0.195)]
HIGH_SHELF = [(-1.35, 0.56), (0.4, 0.42), (0.95, 0.36)]
DOOR_HINGE = (0.15, 0.2)
DOOR_LENGTH = 0.2
DOOR_WHEEL = (0.45, 0.17)
# The stop right of the first wheel, which catches the ball thrown down from the shelf, and the
# guard right of the second, which keeps the ball tipped off the first from falling past it.
STOP_X = WHEEL_A[0] + ARM + 0.04
GUARD_X = WHEEL_B[0] + ARM + 0.04
# The stop at the tray's right end, as high as the second wheel's arms leave room for.
TRAY_STOP_X = TRAY[0] + TRAY_HALF + 0.03
TRAY_STOP_TOP = TRAY[1] + 0.06

# Under the track wherever the ball does not drop; the one under the door's approach is also the
# left wall of the exit on the floor. The one past the door stands behind the wheel and the tray,
# so it collides with nothing.
COLUMNS = [column(TRACK_RUN, -1.6), column(TRACK_RUN, -0.9)]
BEHIND = column(TRACK_RUN, 0.3)


def frame():
    quads = hooded_tube(PX, FLOOR)
    quads += path(TRACK_RUN)
    # The door's lintel, hanging from the high shelf, and the bracket that carries its wheel.
    quads += lintel(DOOR_HINGE, HIGH_SHELF, DOOR_WHEEL[0])
    quads += path(HIGH_SHELF)
    # The stop right of the first wheel, standing on the ground.
    quads.append(rect(STOP_X, FLOOR, STOP_X + 0.06, 0.62))
    # The guard and the tray's stop, on the floor.
    quads.append(rect(GUARD_X, FLOOR, GUARD_X + 0.04, WHEEL_A[1] - ARM - 0.04))
    quads.append(rect(TRAY_STOP_X, FLOOR, TRAY_STOP_X + 0.04, TRAY_STOP_TOP))
    return quads


def plunger(world):
    plunger_assembly(world, 1, PX, BASE_Y, HEAD_Y, TRAVEL, long=False, base=11)
    sensor(world, 23, (PX, HEAD_Y), (0.16, 0.3))  # the plunger's hit mask


def supports(world):
    ground(world, GROUND, FLOOR, COLUMNS, **TRACK)
    # The wheels' and the tray's stands, and the rods the high shelf hangs from.
    stands = [rect(x - 0.03, FLOOR, x + 0.03, y) for x, y in (WHEEL_A, WHEEL_B, TRAY)]
    stands.append(rect(BEHIND.x - BEHIND.width / 2, FLOOR, BEHIND.x + BEHIND.width / 2,
                       BEHIND.top))
    for x in (HIGH_SHELF[0][0] + 0.05, HIGH_SHELF[-1][0] - 0.05):
        stands.append(rect(x - 0.015, face(HIGH_SHELF, x) - 0.03, x + 0.015, ABOVE))
    world.body(STANDS, "static", 0, 0, [Polygon(q, **DECOR) for q in stands])
    feet = [[(x - 0.09, FLOOR), (x + 0.09, FLOOR), (x + 0.036, FLOOR + 0.05),
             (x - 0.036, FLOOR + 0.05)] for x in [c.x for c in COLUMNS] + [PX + 0.19]]
    bench = [rect(-2.05, -1.0, -1.4, -0.95), rect(-2.0, FLOOR, -1.95, -1.0),
             rect(-1.5, FLOOR, -1.45, -1.0), rect(-1.95, -1.25, -1.5, -1.21),
             rect(-1.9, -0.95, -1.78, -0.84), rect(-1.62, -0.95, -1.58, -0.78)]
    world.body(BENCH, "static", 0, 0, [Polygon(q, **TRACK) for q in feet] +
               [Polygon(q, **DECOR) for q in bench])


def wheels(world):
    """The two pulsing wheels, a cross of arms each, resting with a V open upwards."""
    pulse_rotor(world, 1, 3, WHEEL_A, arm=ARM, angle=math.pi / 4)
    pulse_rotor(world, 2, 6, WHEEL_B, arm=ARM, angle=math.pi / 4)


def tray(world):
    arm(world, 6, 16, TRAY, length=TRAY_HALF, limits=(-TRAY_TILT, TRAY_TILT), direction=0,
        tail=TRAY_HALF, width=0.04, friction=0.2)


def the_door(world):
    door(world, 12, FRAME, DOOR_HINGE, DOOR_LENGTH, 1.4, wheel=(32, DOOR_WHEEL, 0.1))
    sensor(world, 24, (DOOR_HINGE[0], DOOR_HINGE[1] - 0.12), (0.2, 0.25))


def route_sensors(world):
    sensor(world, 26, (-1.6, 0.32), (0.06, 0.14))    # the track below the tube: ordinary route
    sensor(world, 35, (-0.6, 0.08), (0.06, 0.14))    # before the door: waypoint 2
    sensor(world, 11, (-0.15, 0.0), (0.12, 0.1))     # rests against the closed door
    sensor(world, 25, (-0.6, 0.6), (0.06, 0.14))     # the high shelf: bonus route, waypoint 1
    sensor(world, 28, (-0.6, -1.25), (0.2, 0.12))    # off the tray: exit point, no return
    sensor(world, 15, (-0.64, -1.33), (0.22, 0.07))  # the floor between column and tray: exit


def world():
    w = World("11", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(FRAME, "static", 0, 0, [Polygon(q, **TRACK) for q in frame()])
    supports(w)
    plunger(w)
    the_door(w)
    wheels(w)
    tray(w)
    route_sensors(w)
    w.body(55, "dynamic", PX, HEAD_Y + 0.04 + BALL_R,
           [Circle(BALL_R, density=1, friction=0.3, restitution=0.1)], bullet=True)
    return w


# The tray's picture: its box, and the wheel under the pivot, in millimetres of that box.
TRAY_BOX = 2 * TRAY_HALF + 0.04
WHEEL_MM = (round(TRAY_BOX * 500), 70, 55)


def wheel_shapes():
    x, y, r = WHEEL_MM
    spokes = [f'{{"bar", x0 = {x}, y0 = {y}, x1 = {x + round(r * math.cos(a))}, '
              f'y1 = {y + round(r * math.sin(a))}, r = 5}}'
              for a in (k * math.pi / 3 for k in range(6))]
    return [f'{{"ring", x = {x}, y = {y}, r = {r}, width = 12}}',
            f'{{"bar", x0 = {x}, y0 = {y}, x1 = {x}, y1 = 128, r = 7}}'] + spokes


def meshes():
    side = 2 * ARM + 0.04
    return {
        "lvl/11-gear.mesh": body_source(
            "The pulsing wheel of level 11 in its own frame: the cross of arms that tips the ball.",
            "11.ser", [3], (side, side), frame=True),
        "lvl/11-wheel.mesh": body_source(
            "The rocking tray of level 11 in its own frame, on its pivot, and the spoked wheel "
            "under it that seems to carry it.", "11.ser", [16], (TRAY_BOX, 0.3), frame=True,
            shapes=wheel_shapes()),
        "fg/11.mesh": body_source(
            "Level 11's foreground: the tube, tracks and shelf, the stops, the ground, the "
            "stands, rods and the bench.", "11.ser", [FRAME, GROUND, STANDS, BENCH], (6, 5),
            every=True),
    }
