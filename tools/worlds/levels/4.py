"""The machine of level 4: a short plunger in a tube whose curved top turns the ball onto a rail
climbing to a crest; a full pull carries it over the crest and down the long run to the windmill's
hill, where it drops over the rim into the exit by the woman with her baby. A weaker pull rolls back
down the rail and into the tube onto the plunger again. The prop turns under the run, the windmill's
sails on the hill.

One description of every fixture gives the physics and the foreground (fg/4.mesh); the script
also writes the windmill's meshes and the woman's two animations.
"""

import math

from kit.fixtures import Circle, Polygon
from kit.mesh import body_source, mm, source
from kit.numbers import num
from kit.parts.fan import fan
from kit.parts.ground import Support, ground
from kit.parts.plunger import plunger
from kit.parts.sensor import sensor
from kit.shapes import arc, box, path, rect
from kit.world import World

# The ids the level's definition names.
BODIES = [1, 4, 6, 8, 13, 14, 15, 24, 55, 100, 111, 116, 117, 118, 119, 124, 125]
JOINTS = [2]
TRACK_BODY, GROUND_BODY = 2, 3

SOURCE = "Written by tools/worlds/levels/4.py"
FLOOR = -1.25
PX = -2.1
BASE_Y = FLOOR + 0.05
HEAD_Y = -0.62
TRAVEL = 0.3
ARC_Y = 0.5            # the centre of the tube's curved top
CREST = (-0.3, 0.97)
HILL = 0.0             # the hill's top, where the windmill and the woman stand
PROP = (0.35, -0.05)
PROP_RADIUS = 0.4
MILL = (1.9, 0.5)      # the windmill tower's image, drawn at scale 2
HUB = (1.9, 0.97)
SAIL_RADIUS = 0.42
TRACK = dict(friction=0.2, restitution=0.05)

# The run: the rail up from the tube's right wall to the crest, then down to the hill's rim.
RAIL = [(PX + 0.16, 0.45), (PX + 0.55, 0.55), (-1.0, 0.76), (-0.55, 0.93), CREST]
RUN = [CREST, (0.0, 0.92), (0.7, 0.55), (1.3, 0.17), (1.45, 0.1)]


def track():
    quads = [box(PX - 0.17, (FLOOR + ARC_Y) / 2, 0.03, (ARC_Y - FLOOR) / 2),
             box(PX + 0.19, (FLOOR + 0.45) / 2, 0.03, (0.45 - FLOOR) / 2)]
    quads += arc(PX + 0.31, ARC_Y, 0.45, 180, 90, 0.06, 8)
    quads += path(RAIL) + path(RUN)
    return [Polygon(q, **TRACK) for q in quads]


def hill():
    """The hill's rounded face and its top: the rim the run ends on, the hollow behind it and the
    slope up past the windmill."""
    top = HILL
    return [Polygon([(1.1, FLOOR), (1.9, FLOOR), (1.9, top), (1.44, top), (1.38, top - 0.1),
                     (1.3, top - 0.3), (1.2, top - 0.65)]),
            Polygon([(1.44, top), (1.5, top), (1.5, top + 0.03), (1.46, top + 0.03)]),
            Polygon([(1.9, top), (3.0, top), (3.0, top + 0.1), (1.9, top + 0.02)]),
            Polygon(rect(1.9, FLOOR, 3.0, top)),
            # a low mound on the floor between the tube and the prop
            Polygon([(-1.6, FLOOR), (-0.2, FLOOR), (-0.6, FLOOR + 0.07), (-1.1, FLOOR + 0.09)])]


def tufts():
    """Grass on the hill and the floor, drawn with the foreground only: thin blades in mesh
    shapes."""
    shapes = []
    for x, y, size in ((2.55, HILL + 0.07, 1.6), (2.8, HILL + 0.09, 1.3), (1.6, HILL + 0.02, 1.0),
                       (-1.35, FLOOR + 0.08, 1.5), (-0.9, FLOOR + 0.07, 1.0), (0.55, FLOOR, 1.6),
                       (0.8, FLOOR, 1.1), (-2.6, FLOOR, 1.4), (-2.45, FLOOR, 0.9)):
        for lean, height in ((-0.5, 0.07), (-0.2, 0.11), (0.05, 0.13), (0.3, 0.1), (0.55, 0.06)):
            h = height * size
            tip = (x + math.sin(lean) * h, y + math.cos(lean) * h)
            blade = [(x - 0.006, y - 0.01), (x + 0.006, y - 0.01), tip]
            shapes.append('{"polygon", points = {%s}}' % ", ".join(
                f"{mm(px + 3)}, {mm(py + 2.5)}" for px, py in blade))
    return shapes


def joints():
    """Round fillers under the bends of the rail and the run, drawn only, so that the legs' ends
    do not show a notch between them."""
    bends = RAIL[1:-1] + [CREST] + RUN[1:-1]
    return ['{"circle", x = %s, y = %s, r = 30}' % (mm(x + 3), mm(y - 0.03 + 2.5))
            for x, y in bends]


def supports():
    # Columns under the rail and the run (clear of the comet under the crest), and the prop's
    # mast.
    return [Support(-1.3, 0.62), Support(0.05, 0.86), Support(0.95, 0.36),
            Support(PROP[0], PROP[1], width=0.05)]


def route_sensors(world):
    sensor(world, 6, (PX, HEAD_Y - 0.25), (0.22, 0.4))     # the plunger's hit mask
    sensor(world, 15, (-1.55, 0.75), (0.08, 0.25))         # on the rail: waypoint 1
    sensor(world, 8, (-0.8, 0.98), (0.08, 0.2))            # near the crest: waypoint 2
    sensor(world, 13, (0.15, 1.0), (0.08, 0.25))           # past the crest: waypoint 3
    sensor(world, 14, (1.05, 0.43), (0.06, 0.15))          # the run's foot: success
    sensor(world, 4, (1.67, 0.08), (0.12, 0.06))           # the hollow: exit


def world():
    w = World("4", gravity=(0, -9.8), bodies=BODIES, joints=JOINTS)
    ground(w, GROUND_BODY, FLOOR, supports(), friction=0.6)
    w.body(TRACK_BODY, "static", 0, 0, track() + hill())
    plunger(w, 1, PX, BASE_Y, HEAD_Y, TRAVEL, long=False, base=11)
    route_sensors(w)
    w.body(55, "dynamic", PX, HEAD_Y + 0.04 + 0.1,
           [Circle(0.1, density=1, friction=0.3, restitution=0.1)], bullet=True)
    fan(w, 2, 1, PROP, radius=PROP_RADIUS, speed=2.5, decor=True)
    fan(w, None, 24, HUB, radius=SAIL_RADIUS, speed=-0.6, blades=4,
        width=0.1, decor=True)
    return w


def sail(turn):
    """One sail of the windmill in its mesh (half size, drawn at scale 2): a stock from the hub
    and a latticed sail beside it."""
    c, s = math.cos(turn), math.sin(turn)
    r = SAIL_RADIUS * 1000 / 2
    centre = r + 10

    def at(u, v):
        return f"{mm((centre + u * c - v * s) / 1000)}, {mm((centre + u * s + v * c) / 1000)}"

    def quad(u0, u1, v0, v1):
        return "{" + ", ".join(at(u, v) for u, v in ((u0, v0), (u1, v0), (u1, v1), (u0, v1))) + "}"

    holes = ", ".join(quad(u, u + 28, 5, 35) for u in (52, 88, 124, 160))
    stock = '{"polygon", points = %s}' % quad(0, r, -4, 4)
    cloth = '{"polygon", points = %s, holes = {%s}}' % (quad(48, r, 4, 40), holes)
    return [stock, cloth]


# The woman's mesh box (drawn at 2.25 about its middle at y 0.27): her feet stand FEET above its
# bottom edge, on the hill's top; her figure is drawn in units of FIGURE thousandths.
WOMAN_BOX = (200, 310)
FEET = 30
FIGURE = 1.15


def woman(frames, arms, comment):
    """A woman in a long dress facing right (mirrored in the level), holding her baby. `arms`
    gives the keys of the baby, her elbow and her hand: (baby x, baby y, baby angle, elbow,
    hand) per key, in figure units with her feet at (80, 0)."""
    def x(u):
        return num(WOMAN_BOX[0] / 2 + (u - 80) * FIGURE)

    def y(v):
        return num(FEET + v * FIGURE)

    def r(d):
        return num(d * FIGURE)

    def points(*coords):
        return ", ".join(f"{x(u)}, {y(v)}" for u, v in zip(coords[::2], coords[1::2]))

    def keyed(values):
        return "{" + ", ".join("{%s}" % v for v in values) + "}"

    baby = keyed(f"x = {x(bx)}, y = {y(by)}, angle = {ba}" for bx, by, ba, _, _ in arms)
    # The baby's head stands out of its blanket at the end towards her face.
    head = keyed(f"x = {x(bx - 16 * math.cos(math.radians(ba)))}, "
                 f"y = {y(by + 3 - 16 * math.sin(math.radians(ba)))}" for bx, by, ba, _, _ in arms)
    upper = keyed(f"x1 = {x(ex)}, y1 = {y(ey)}" for _, _, _, (ex, ey), _ in arms)
    fore = keyed(f"x0 = {x(ex)}, y0 = {y(ey)}, x1 = {x(hx)}, y1 = {y(hy)}"
                 for _, _, _, (ex, ey), (hx, hy) in arms)
    shapes = [
        '{"polygon", points = {%s}}' % points(46, 0, 114, 0, 98, 60, 92, 112, 68, 112, 62, 60),
        '{"polygon", points = {%s}}' % points(66, 108, 94, 108, 96, 150, 88, 160, 72, 160, 64,
                                              150),
        '{"rect", x = %s, y = %s, w = %s, h = %s, r = %s}' % (x(74), y(156), r(12), r(14), r(3)),
        '{"circle", x = %s, y = %s, r = %s}' % (x(81), y(182), r(14)),
        '{"circle", x = %s, y = %s, r = %s}' % (x(70), y(190), r(9)),
        '{"polygon", points = {%s}}' % points(93, 178, 100, 174, 94, 172),
        '{"bar", x0 = %s, y0 = %s, x1 = 0, y1 = 0, r = %s, keys = %s}' % (x(86), y(150), r(5),
                                                                         upper),
        '{"bar", x0 = 0, y0 = 0, x1 = 0, y1 = 0, r = %s, keys = %s}' % (r(4), fore),
        '{"ellipse", x = 0, y = 0, rx = %s, ry = %s, angle = 0, keys = %s}' % (r(16), r(9), baby),
        '{"circle", x = 0, y = 0, r = %s, keys = %s}' % (r(7.5), head),
    ]
    w, h = WOMAN_BOX
    return (f"-- {comment} {SOURCE}.\nreturn {{\n  width = {w}, height = {h}, frames = {frames},\n"
            + "".join(f"  {s},\n" for s in shapes) + "}\n")


def meshes():
    sails = [shape for k in range(4) for shape in sail(k * math.pi / 2 + math.pi / 4)]
    middle = mm((SAIL_RADIUS / 2 + 0.01))
    sails.append('{"circle", x = %s, y = %s, r = 14}' % (middle, middle))
    tower = ['{"polygon", points = {12, 0, 168, 0, 128, 440, 52, 440}, '
             'holes = {{"rect", x = 76, y = 0, w = 28, h = 52, r = 12}, '
             '{"rect", x = 82, y = 250, w = 16, h = 26, r = 6}}}',
             '{"polygon", points = {40, 436, 140, 436, 112, 486, 90, 500, 68, 486}}']
    size = SAIL_RADIUS * 1000 + 20
    return {
        "fg/4.mesh": body_source(
            f"Level 4's ground, hill and track, drawn from their fixtures, with grass. {SOURCE}.",
            "4.ser", [TRACK_BODY, GROUND_BODY], (6, 5), shapes=tufts() + joints()),
        "lvl/4-windmill.mesh": source(
            f"The windmill's tower, drawn at scale 2 on the hill. {SOURCE}.", 180, 500, tower),
        "lvl/4-windmill-hand.mesh": source(
            f"The windmill's sails about the middle, drawn at scale 2 on body 24. {SOURCE}.",
            size, size, sails),
        "anim/baby.mesh": woman(7, [(116, 140, -25, (92, 122), (110, 130)),
                                    (117, 145, -12, (93, 125), (111, 135))],
                                "A woman rocking her baby in her arms."),
        "anim/babyraised.mesh": woman(16, [(104, 232, 0, (108, 186), (102, 220)),
                                           (110, 208, -10, (112, 172), (106, 196))],
                                      "A woman lifting her baby high over her head."),
    }
