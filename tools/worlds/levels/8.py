"""The machine of level 8, in the workshop: the long plunger's tube throws the ball right onto the
top track, which runs down to the first door; past it the ball drops down the shaft on the right
onto the middle track, which runs left to the second door, then onto the bottom track, which runs
right to the third door and the exit cup on the floor. Small pieces on the tracks break free as the
ball knocks into them.

A strong pull (0.2 m or more) flies the ball over the top track towards the high shelf, whose
mouth the plate of body 26 closes (welded by joint 26): the ball knocks it loose and drops back
onto the top track.
Back on the plunger (after resting against the first door), a full pull lands it on the high shelf
(the bonus route), which carries it over everything to the bonus shaft and down into the same exit
cup.

The tube and the bottom track stand on columns from the ground; the high shelf hangs on rods from
above the screen and the tracks below it on more rods, which collide with nothing."""

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source, mm, source
from kit.parts.door import door
from kit.parts.ground import Support, column, face, ground
from kit.parts.plunger import plunger
from kit.parts.sensor import sensor
from kit.shapes import arc, box, ccw, path, rect
from kit.world import World

# The ids the level's definition names.
BODIES = [8, 11, 13, 15, 16, 17, 18, 22, 23, 24, 25, 26, 27, 28, 32, 33, 35, 36, 37, 38, 42, 43,
          53, 55, 56, 100, 101, 116, 117, 118, 119, 121, 122, 124, 125]
JOINTS = [26]

FRAME, GROUND, RODS, LAND = 1, 2, 3, 4
TRACK = dict(friction=0.2, restitution=0.05)
ROD = dict(density=1, category=2, mask=0)
BALL_R = 0.1
ABOVE = 2.5  # the top of the scene, out of sight in every window shape

# The long plunger, bottom left, base 101 on the floor.
PX, HEAD = -2.5, -0.85
BASE = HEAD - 0.54
TRAVEL = 0.3
FLOOR = BASE - 0.05

# The running faces, from left to right; each runs steeper into its door, so that a ball resting
# there pushes the door open once it is tapped.
TOP = [(PX + 0.16, 0.5), (-1.7, 0.2), (0.3, 0.08), (1.0, -0.04), (1.9, -0.08)]
MIDDLE = [(-1.75, -0.64), (-1.25, -0.62), (-0.55, -0.5), (2.5, -0.35)]
BOTTOM = [(-2.2, -0.98), (0.6, -1.08), (1.3, -1.2), (1.95, -1.25)]
SHELF = [(-1.3, 0.55), (2.55, 0.38)]
CUP = (1.95, 2.95)  # the exit cup's walls on the floor

# The plate closing the high shelf's mouth, and the bracket 0.8 m right of it where the tip
# that asks to knock it loose points.
PLATE = (-1.34, 0.975, 0.04, 0.475)
BRACKET = (PLATE[0] + 0.8, 1.0)

# Doors: hinge, opening angle (towards the ball's way), wheel centre.
DOOR_LENGTH = 0.4  # the door picture, 0.36 m, drawn 1.1 times
DOORS = [(11, 38, (1.0, face(TOP, 1.0) + 0.42), 1.4, (0.75, 0.32)),
         (13, 37, (-1.25, face(MIDDLE, -1.25) + 0.42), -1.4, (-1.0, -0.15)),
         (15, 22, (1.3, face(BOTTOM, 1.3) + 0.42), 1.4, (1.05, -0.8))]
HITMASKS = {11: 36, 13: 35, 15: 33}
WHEEL_R = 0.066

# The pieces the ball breaks off the tracks: (id, track, x), where it lands on a track or runs
# steeply into a door, so that knocking them loose costs it little speed.
PIECES = [(17, TOP, -1.95), (23, TOP, 0.5), (25, MIDDLE, 2.2), (27, BOTTOM, -1.95),
          (28, BOTTOM, 0.8)]
PIECE_HALF = (0.03, 0.04)

# Columns only under the bottom track and the tube, where no ball runs below; the tracks above
# hang on rods.
COLUMNS = [column(BOTTOM, -1.9), column(BOTTOM, -0.4), column(BOTTOM, 1.7),
           Support(PX + 0.19, HEAD - 0.56)]
# Rods (x, from, to): from above the screen to the shelf and the top track, from the shelf to the
# top track, from the top track to the middle one.
HANGERS = [(BRACKET[0], SHELF, None), (0.6, SHELF, None), (2.1, SHELF, None),
           (-0.2, TOP, SHELF), (1.5, TOP, SHELF), (-0.6, MIDDLE, TOP), (0.9, MIDDLE, TOP)]


def tube():
    """The plunger's tube: walls, the curved top turning the ball right, the ceiling after it."""
    h = HEAD
    return [box(PX - 0.17, (FLOOR + h + 1.71) / 2, 0.03, (h + 1.71 - FLOOR) / 2),
            box(PX + 0.19, h + 0.5, 0.03, 1.06),
            *arc(PX + 0.31, h + 1.71, 0.45, 180, 90, 0.06, 8),
            ccw([(PX + 0.3, h + 2.16), (PX + 0.45, h + 2.16), (PX + 0.45, h + 2.22),
                 (PX + 0.3, h + 2.22)])]


def frame():
    quads = tube() + path(TOP) + path(MIDDLE) + path(BOTTOM) + path(SHELF)
    # The first shaft's far wall, which turns the ball off the top track onto the middle one and
    # carries the middle track's end, up to the shelf.
    quads.append(rect(2.5, MIDDLE[-1][1] - 0.06, 2.56, face(SHELF, 2.5) - 0.05))
    # The middle track's stop on the left, past the second door, and the bottom track's.
    quads.append(rect(-2.26, BOTTOM[0][1] - 0.06, -2.2, -0.35))
    # The bonus shaft's far wall, from above the shelf's end down into the cup.
    quads.append(rect(2.94, FLOOR, 3.0, 1.1))
    # The exit cup.
    quads.append(rect(CUP[0] - 0.06, FLOOR, CUP[0], BOTTOM[-1][1] - 0.06))
    # Lintels the doors hang from, each on a rod up to the track above.
    for _, _, hinge, _, _ in DOORS:
        x, y = hinge
        quads.append(rect(x - 0.05, y, x + 0.05, y + 0.06))
    return quads


def lintel_rods():
    """Rods from each lintel up to the track or shelf above, and the wheels' brackets."""
    rods = []
    above = {11: SHELF, 13: TOP, 15: MIDDLE}
    for bid, _, (x, y), _, (wx, wy) in DOORS:
        top = face(above[bid], x) - 0.05
        if top > y + 0.07:
            rods.append(Polygon(rect(x - 0.015, y + 0.05, x + 0.015, top), **ROD))
        lo, hi = sorted((x, wx))
        rods.append(Polygon(rect(lo, wy - 0.012, hi, wy + 0.012), **ROD))
    for x, below, above_track in HANGERS:
        top = ABOVE if above_track is None else face(above_track, x) - 0.05
        rods.append(Polygon(rect(x - 0.015, face(below, x) - 0.03, x + 0.015, top), **ROD))
    return rods


def supports(world):
    ground(world, GROUND, FLOOR, COLUMNS, **TRACK)
    world.body(RODS, "static", 0, 0, lintel_rods())
    feet = [[(c.x - 0.09, FLOOR), (c.x + 0.09, FLOOR), (c.x + 0.036, FLOOR + 0.05),
             (c.x - 0.036, FLOOR + 0.05)] for c in COLUMNS]
    bank = [(-3.0, FLOOR), (-2.72, FLOOR), (-2.72, FLOOR + 0.18), (-2.85, FLOOR + 0.24),
            (-3.0, FLOOR + 0.26)]
    world.body(LAND, "static", 0, 0, [Polygon(q, **TRACK) for q in feet + [bank]])


def doors(world):
    """The doors and their wheels. The wheels are drawn brown behind the machine rather than black
    with it, so they are sensor discs, which no one takes for part of the black machine, in place
    of the door part's discs."""
    r = WHEEL_R
    spoke = [(0, -r / 8), (r, -r / 8), (r, r / 8), (0, r / 8)]
    for bid, wheel, hinge, opens_to, centre in DOORS:
        door(world, bid, FRAME, hinge, DOOR_LENGTH, opens_to, density=0.2)
        world.body(wheel, "static", *centre, [Circle(r, sensor=True),
                                              Polygon(spoke, sensor=True)])
        x, y = hinge
        sensor(world, HITMASKS[bid], (x, y - 0.2), (0.2, 0.25))


def pieces(world):
    for bid, track, x in PIECES:
        world.body(bid, "static", x, face(track, x) + PIECE_HALF[1],
                   [Polygon(box(0, 0, *PIECE_HALF), **TRACK)])
    x, y, hw, hh = PLATE
    world.body(26, "static", x, y, [Polygon(box(0, 0, hw, hh), **TRACK)])
    world.weld(26, FRAME, 26, (x, y - hh), (0, -hh))
    world.body(18, "static", *BRACKET, [Circle(0.05, **ROD)])


def launcher(world):
    plunger(world, 1, PX, BASE, HEAD, TRAVEL)
    sensor(world, 32, (PX, HEAD - 0.2), (0.22, 0.35))


def route_sensors(world):
    sensor(world, 56, (PX + 0.35, HEAD + 1.7), (0.12, 0.3))       # out of the tube: waypoint 1
    sensor(world, 8, (0.8, face(TOP, 0.8) + 0.1), (0.12, 0.08))  # against the first door
    sensor(world, 53, (1.6, face(MIDDLE, 1.6) + 0.12), (0.06, 0.12))  # middle track: waypoint 2
    sensor(world, 16, (-1.05, face(MIDDLE, -1.05) + 0.1), (0.12, 0.08))  # against the second
    sensor(world, 42, (-0.4, face(SHELF, -0.4) + 0.12), (0.08, 0.12))  # the high shelf: bonus
    sensor(world, 43, (2.45, -1.0), (0.45, 0.12))     # into the cup: exit point 3, no return
    sensor(world, 24, (2.45, FLOOR + 0.1), (0.4, 0.08))  # exit


def world():
    w = World("8", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    w.body(FRAME, "static", 0, 0, [Polygon(q, **TRACK) for q in frame()])
    supports(w)
    launcher(w)
    doors(w)
    pieces(w)
    route_sensors(w)
    w.body(55, "dynamic", PX, HEAD + 0.04 + BALL_R,
           [Circle(BALL_R, density=1, friction=0.3, restitution=0.1)], bullet=True)
    return w


def _at(x, y):
    return f"x = {mm(x + 3)}, y = {mm(y + 2.5)}"


def relief():
    """The brown relief on the wall behind the machine: a plate behind each door, the pipes along
    the top, a gear between the top and middle tracks and one between the bottom track and the
    floor."""
    shapes = []
    for _, _, (x, y), _, _ in DOORS:
        shapes.append('{"rect", %s, w = 440, h = 560, r = 40, holes = {{"circle", %s, r = 30}}}'
                      % (_at(x - 0.22, y - 0.5), _at(x, y - 0.04)))
    for y in (1.42, 1.56):
        shapes.append('{"bar", x0 = %s, y0 = %s, x1 = %s, y1 = %s, r = 22}'
                      % (mm(-2.0 + 3), mm(y + 2.5), mm(2.85 + 3), mm(y + 2.5)))
    for (x, y), r, teeth in (((0.3, 0.2), 0.16, 14), ((-0.7, -1.22), 0.13, 12)):
        shapes.append('{"gear", %s, teeth = %d, r = %s, tip = %s, angle = 0, '
                      'holes = {{"circle", %s, r = %s}}}'
                      % (_at(x, y), teeth, mm(r - 0.015), mm(r + 0.012), _at(x, y), mm(r * 0.3)))
    return source("Level 8's relief on the wall behind the machine.", 6000, 5000, shapes)


def meshes():
    return {
        "lvl/8-relief.mesh": relief(),
        "lvl/8-piece.mesh": body_source(
            "Level 8's piece that the ball knocks off a track, in its own frame.", "8.ser", [17],
            (0.1, 0.1), frame=True),
        "lvl/8-plate.mesh": body_source(
            "Level 8's plate across the high shelf's mouth, in its own frame.", "8.ser", [26],
            (0.1, 1.0), frame=True),
        "fg/8.mesh": body_source(
            "Level 8's foreground: the tube and tracks, the ground, the rods and the bracket.",
            "8.ser", [1, 2, 3, 4, 18], (6, 5), every=True),
    }
