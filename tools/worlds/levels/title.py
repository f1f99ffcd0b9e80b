"""The title scene's machine, and the meshes of what is not a fixture: the Start and Resume balls'
signs and the lettering. The endings play over the same world and shoot its cannon ball (body 13)
into the comet; it lies inactive behind the Start plate until they launch it.

The stands, the arms and the ground are drawn from this world's fixtures by the mesh sources
lvl/title-scale.mesh, lvl/title-arm.mesh and fg/title.mesh, so what the player sees is exactly what
collides.
"""

from kit.fixtures import Circle, Polygon
from kit.mesh import source
from kit.numbers import num
from kit.parts.load_state import inactive_at_load
from kit.parts.sensor import sensor
from kit.shapes import mirror, rect, rounded_rect
from kit.world import World
from title_lettering import lettering

# The ids the title scene's and the endings' definitions name.
BODIES = [1, 2, 4, 5, 7, 11, 13, 20, 50, 66]
JOINTS = [1, 2, 10, 20]

BALL_R = 0.15
PIVOT = (1.4, -0.05)   # the Start arm's pivot; the Resume side is its mirror image
SCALE_AT = (1.4, -0.675)
PLATE_AT = (1.6, -0.8)
SOURCE = "Written by tools/worlds/levels/title.py"
# The endings' cannon ball: launched at (-0.9, 0.72) m/s with a gravity scale of 0.03, it leaves
# its hiding place behind the Start plate and meets the comet at (-0.2, -0.1) as x reaches -0.15,
# 1.5 s later. It touches nothing on the way.
CANNON_BALL_R = 0.01  # the drawn ball: "/common/ball.ser" at scale 0.1
CANNON_BALL_AT = (1.2, -0.85)

SCALE = [  # the stand: a foot, a column and the pivot's head
    Polygon([(-0.25, -0.675), (0.25, -0.675), (0.12, -0.6), (-0.12, -0.6)]),
    Polygon(rect(-0.04, -0.6, 0.04, 0.56)),
    Polygon([(-0.1, 0.56), (0.1, 0.56), (0.05, 0.61), (-0.05, 0.61)]),
]
ARM = [  # the beam, the lip that keeps the ball from sliding outwards, the counterweight
    Polygon(rect(-0.8, -0.025, 0.22, 0.025)),
    Polygon([(-0.42, 0.025), (-0.38, 0.025), (-0.38, 0.11), (-0.41, 0.11)]),
    Circle(0.08, at=(0.3, 0.0)),
]
GROUND = [
    Polygon(rect(-3.0, -2.5, 3.0, -1.3)),
    Polygon([(0.25, -1.3), (1.25, -1.3), (1.25, -1.02)]),
    Polygon(mirror([(0.25, -1.3), (1.25, -1.3), (1.25, -1.02)])),
    # the man's cliff at the left, in two convex pieces: its face bends inwards at -0.55
    Polygon([(-3.0, -1.3), (-2.22, -1.3), (-2.12, -0.55), (-3.0, -0.55)]),
    Polygon([(-3.0, -0.55), (-2.12, -0.55), (-2.02, -0.1), (-2.08, 0.0), (-3.0, 0.0)]),
    # a low mound at the right, under the grass
    Polygon([(1.8, -1.3), (2.9, -1.3), (2.6, -1.24), (2.2, -1.21), (1.95, -1.25)]),
]
PLATE = [Polygon(rounded_rect(0, 0, 1.0, 0.28, 0.05))]


def mirrored(fixture):
    if isinstance(fixture, Circle):
        return Circle(fixture.radius, at=(-fixture.at[0], fixture.at[1]))
    return Polygon(mirror(fixture.points))


def given(fixtures, **fields):
    return [f.with_fields(**fields) for f in fixtures]


def ball_at():
    return (PIVOT[0] - 0.62, PIVOT[1] + 0.025 + BALL_R)


def world():
    sx, sy = SCALE_AT
    px, py = PIVOT
    qx, qy = PLATE_AT
    ball = ball_at()
    w = World("title", gravity=(0, -9.81), bodies=BODIES, joints=JOINTS)
    w.body(100, "static", 0, 0, given(GROUND, friction=0.6, restitution=0.1))
    w.body(1, "static", sx, sy, given(SCALE, friction=0.5))
    w.body(4, "static", -sx, sy, given(map(mirrored, SCALE), friction=0.5))
    w.body(2, "dynamic", px, py, given(ARM, friction=0.5, density=2))
    w.body(5, "dynamic", -px, py, given(map(mirrored, ARM), friction=0.5, density=2))
    w.body(3, "static", qx, qy, given(PLATE, friction=0.5))
    w.body(6, "static", -qx, qy, given(PLATE, friction=0.5))
    w.body(20, "static", qx, qy)
    w.body(50, "static", -qx, qy)
    sensor(w, 11, (0, -1.2), (0.25, 0.1))
    marble = [Circle(BALL_R, friction=0.4, restitution=0.25)]
    w.body(66, "dynamic", *ball, marble, fixed_rotation=True, bullet=True)
    w.body(7, "dynamic", -ball[0], ball[1], marble, fixed_rotation=True, bullet=True)
    # Each arm's motor holds it against one limit; a drop reverses it towards the other.
    head = (px - sx, py - sy)  # the pivot in the scale's frame
    w.revolute(10, 1, 2, head, (0, 0), motor=(20, -1.2, True), limits=(0, 0.5, True))
    w.revolute(2, 4, 5, (-head[0], head[1]), (0, 0), motor=(20, 1.2, True),
               limits=(-0.5, 0, True))
    held = (ball[0] - px, ball[1] - py)
    w.weld(20, 2, 66, held, (0, 0))
    w.weld(1, 5, 7, (-held[0], held[1]), (0, 0))
    inactive_at_load(w, 13, "dynamic", *CANNON_BALL_AT,
                     [Circle(CANNON_BALL_R, density=1, mask=0)])
    return w


def ball_mesh(comment, windows):
    r = BALL_R * 1000
    shape = '{"circle", x = %s, y = %s, r = %s, holes = {%s}}' % (num(r), num(r), num(r),
                                                                   ", ".join(windows))
    return source(f"{comment} {SOURCE}.", 2 * r, 2 * r, [shape])


def meshes():
    r = BALL_R * 1000
    # The Start ball carries a play sign, the Resume ball two bars: both read at a glance.
    play = [f"{{{num(r - 38)}, {num(r - 52)}, {num(r + 55)}, {num(r)}, {num(r - 38)}, "
            f"{num(r + 52)}}}"]
    bars = [f'{{"rect", x = {num(r - 52)}, y = {num(r - 50)}, w = 36, h = 100, r = 6}}',
            f'{{"rect", x = {num(r + 16)}, y = {num(r - 50)}, w = 36, h = 100, r = 6}}']
    return {
        "lvl/title-play.mesh": ball_mesh("The Start ball.", play),
        "lvl/title-resume.mesh": ball_mesh("The Resume ball.", bars),
        "lvl/title-en.mesh": lettering(),
    }
