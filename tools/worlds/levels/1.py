"""The machine of level 1: a long plunger in a tube whose curved top throws the ball onto a track
over two humps to the exit; a full pull flies the ball across the top of the tube onto the high
shelf (the bonus route).

The tube and the tracks stand on columns from the ground wherever no ball passes. The two shelves
the ball runs along, and the propeller, the gears and the top arm, hang on rods from above the
screen; the rods collide with nothing, so the ball passes in front of them."""

import math

from kit.fixtures import Circle, Polygon
from kit.parts.ground import column, face, ground
from kit.parts.plunger import plunger as plunger_assembly
from kit.parts.sensor import sensor
from kit.shapes import arc, box, ccw, path, rect, seg
from kit.world import World

# The ids the level's definition names.
BODIES = [1, 8, 12, 13, 15, 17, 19, 23, 24, 25, 26, 27, 28, 29, 31, 38, 55, 65, 66, 100, 101,
          116, 117, 118, 119, 121, 122, 124, 125]
JOINTS = [2, 19, 20, 21]

# The plunger: base 101 on the floor, head 100 on its prismatic joint; the tube around them.
PX = -2.1
BASE_Y = -1.35
HEAD_Y = -0.81
TRAVEL = 0.3
TRACK = dict(friction=0.2, restitution=0.05)

# The ground (body 2, its columns included), the rods the hanging parts hang on (body 3) and the
# land on the ground: the feet of the columns and walls, a bank and a mound (body 4).
GROUND, RODS, LAND = 2, 3, 4
FLOOR = BASE_Y - 0.05
ABOVE = 2.5  # the top of the scene, out of sight in every window shape
ROD = dict(density=1, category=2, mask=0)
# The running faces of the tracks, from left to right.
FIRST_RUN = [(PX + 0.16, 0.75), (-1.6, 0.45), (-1.2, 0.3), (-0.9, 0.38), (-0.6, 0.25),
             (-0.1, -0.05), (0.1, 0.02)]
BEYOND_GAP = [(0.5, -0.25), (1.9, -0.45)]
HIGH_SHELF = [(-1.35, 0.85), (1.25, 0.45)]
LOWER_TRACK = [(-0.3, -0.75), (0.35, -0.95), (0.75, -0.82), (1.2, -1.15), (1.6, -1.3),
               (1.95, -1.3)]


# The columns stand where no route passes: under the first run left of the lower track's wall,
# under the lower track and its end by the exit cup.
COLUMNS = [column(FIRST_RUN, -1.6), column(FIRST_RUN, -0.9), column(FIRST_RUN, -0.38),
           column(LOWER_TRACK, 0.35), column(LOWER_TRACK, 0.75), column(LOWER_TRACK, 1.2),
           column(LOWER_TRACK, 1.85)]
# Rods (x, bottom, top): from above to the arm's pivot, the propeller's hub, the gears' axles and
# the high shelf; from the high shelf down to the shelf beyond the gap.
HANGERS = [(-0.6, 1.45, ABOVE), (0.75, 1.12, ABOVE), (1.6, 1.32, ABOVE), (2.0, 1.32, ABOVE),
           (-1.05, face(HIGH_SHELF, -1.05), ABOVE), (1.1, face(BEYOND_GAP, 1.1), ABOVE),
           (0.65, face(BEYOND_GAP, 0.65), face(HIGH_SHELF, 0.65))]


def frame():
    quads = []
    # Tube: left wall, right wall, the curved top turning the ball right, the ceiling after it.
    quads.append(rect(PX - 0.2, FLOOR, PX - 0.14, 0.9))
    quads.append(rect(PX + 0.16, FLOOR, PX + 0.22, 0.75))
    quads += arc(PX + 0.31, 0.9, 0.45, 180, 90, 0.06, 8)
    quads.append(ccw([(PX + 0.3, 1.35), (PX + 0.45, 1.35), (PX + 0.45, 1.41), (PX + 0.3, 1.41)]))
    # First run: down from the tube, up the first hump, down to the kicker before the gap.
    quads += path(FIRST_RUN)
    # The shelf beyond the gap, sloping down to the drop by the exit.
    quads += path(BEYOND_GAP)
    # The high shelf (bonus route): only a ball launched at full strength flies onto it.
    quads += path(HIGH_SHELF)
    quads.append(box(2.27, -0.575, 0.03, 0.875))
    # Ordinary route: the gap drops the ball onto a lower track over the second hump.
    quads += path(LOWER_TRACK)
    quads.append(seg(-0.35, -0.45, -0.3, -0.75, 0.06))
    # Exit cup at the bottom right.
    quads.append(box(2.1, -1.36, 0.15, 0.03))
    return quads


def plunger(world):
    plunger_assembly(world, 1, PX, BASE_Y, HEAD_Y, TRAVEL)
    # Hit mask of the plunger: the touch area around the head and the tube's foot.
    sensor(world, 17, (PX, HEAD_Y - 0.25), (0.22, 0.4))


def foot(x, half):
    return [(x - half, FLOOR), (x + half, FLOOR), (x + half * 0.4, FLOOR + 0.05),
            (x - half * 0.4, FLOOR + 0.05)]


def supports(world):
    ground(world, GROUND, FLOOR, COLUMNS, **TRACK)
    rods = [Polygon(rect(x - 0.015, bottom, x + 0.015, top), **ROD) for x, bottom, top in HANGERS]
    world.body(RODS, "static", 0, 0, rods)
    feet = [foot(x, 0.09) for x in [c.x for c in COLUMNS] + [PX + 0.19, 2.27]]
    bank = [(-3.0, FLOOR), (-2.3, FLOOR), (-2.3, -1.12), (-2.55, -0.98), (-3.0, -0.92)]
    mound = [(2.3, FLOOR), (3.0, FLOOR), (3.0, -1.18), (2.7, -1.22), (2.45, -1.32)]
    world.body(LAND, "static", 0, 0, [Polygon(q, **TRACK) for q in feet + [bank, mound]])


def route_sensors(world):
    sensor(world, 25, (-0.9, 0.48), (0.06, 0.14))  # first hump: waypoint 1
    sensor(world, 12, (-0.45, 0.5), (0.06, 0.44))  # past the first hump on either route: 2
    sensor(world, 26, (-0.3, 0.81), (0.3, 0.12))   # the high shelf: bonus route
    sensor(world, 19, (0.95, -0.2), (0.25, 0.12))  # the shelf beyond the gap: ordinary route
    sensor(world, 13, (1.9, -1.05), (0.3, 0.2))    # exit point: waypoint 3, no return
    sensor(world, 15, (2.1, -1.23), (0.12, 0.1))   # exit
    sensor(world, 23, (-1.2, 0.4), (0.12, 0.1))    # rests before the first hump
    sensor(world, 24, (-1.8, 1.05), (0.2, 0.3))    # rests at the top of the tube


def machine(world):
    """The machine above: propeller 8 on motor joint 2, gears 27 and 28 geared to it, the chains
    65 and 66 on motor joints 20 and 21, the swaying top-left arm 38-29-31 on motor joint 19."""
    decor = dict(density=1, category=2, mask=0)
    blades = []
    for k in range(3):
        u = math.radians(90 + 120 * k)
        cx, cy = 0.16 * math.cos(u), 0.16 * math.sin(u)
        px, py = -math.sin(u) * 0.04, math.cos(u) * 0.04
        ex, ey = 0.28 * math.cos(u), 0.28 * math.sin(u)
        blades.append(Polygon(ccw([(0.04 * math.cos(u), 0.04 * math.sin(u)),
                                   (cx + px, cy + py), (ex, ey), (cx - px, cy - py)]), **decor))
    blades.append(Circle(0.05, **decor))
    prop = (0.75, 1.12)
    world.body(8, "dynamic", *prop, blades)
    world.revolute(2, 1, 8, prop, (0, 0), motor=(40, -2.5, False))
    gear_y = 1.32
    for gid, gx, jg in ((27, 1.6, 3), (28, 2.0, 4)):
        world.body(gid, "dynamic", gx, gear_y, [Circle(0.14, **decor)])
        world.revolute(jg, 1, gid, (gx, gear_y), (0, 0))
    world.gear(5, 8, 27, 2, 3, ratio=2)
    world.gear(6, 27, 28, 3, 4, ratio=-1)
    for cid, cjid, cx, s in ((65, 20, 1.6, 0.3), (66, 21, 2.0, -0.3)):
        world.body(cid, "dynamic", cx, gear_y - 0.4, [Polygon(box(0, 0, 0.03, 0.37), **decor)],
                   gravity_scale=0)
        world.prismatic(cjid, 1, cid, (cx, gear_y - 0.4), (0, 0), axis=(0, 1),
                        motor=(10, s, False))
    # The arm hangs from the top edge; its limits keep it clear of the ball's flight and the
    # shelf.
    arm, tip = (-0.6, 1.45), (0.45, -0.2)
    world.body(38, "dynamic", *arm, [Polygon(seg(0, 0, *tip, 0.05), **decor)], angular_damping=2)
    world.revolute(19, 1, 38, arm, (0, 0), motor=(5, 0.6, False), limits=(0, 0.35, True))
    bar = [Polygon(box(0.11, 0, 0.13, 0.025), **decor)]
    world.body(29, "dynamic", arm[0] + tip[0], arm[1] + tip[1], bar, angular_damping=2)
    world.revolute(7, 38, 29, tip, (0, 0), limits=(-0.15, 0.15, True))
    world.body(31, "dynamic", arm[0] + tip[0] + 0.22, arm[1] + tip[1], bar, angular_damping=2)
    world.revolute(8, 29, 31, (0.22, 0), (0, 0), limits=(-0.15, 0.15, True))


def world():
    w = World("1", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(1, "static", 0, 0, [Polygon(q, **TRACK) for q in frame()])
    supports(w)
    plunger(w)
    route_sensors(w)
    w.body(55, "dynamic", PX, HEAD_Y + 0.04 + 0.1,
           [Circle(0.1, density=1, friction=0.3, restitution=0.1)], bullet=True)
    machine(w)
    return w
