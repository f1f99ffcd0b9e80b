"""The music player's stand: the oscilloscope screen in a bezel on two feet, a knob on a post at
either side of it, all on a low ridge.

Body 1 is the screen's touch surface, a sensor of the screen's size. The knobs turn on revolute
joints (the game's drag objects): body 3 at the left chooses the display mode, body 2 at the right
the rotation; bodies 13 and 12 are their hit areas. Nothing falls here, so every fixture only
shapes the silhouette that fg/oscilloscope.mesh draws from body 100.
"""

from kit.fixtures import Polygon
from kit.parts.drag_wheel import drag_wheel
from kit.parts.sensor import sensor
from kit.shapes import rect
from kit.world import World

# The ids the scene's definition names.
BODIES = [1, 2, 3, 12, 13, 100]
JOINTS = []

SCREEN = 2.75  # the scope's side
BEZEL = 0.1
FLOOR = -1.58
FEET_X = 0.95
# The knobs (x, y) with the radius of their discs; the gear meshes drawn on them reach a little
# further, over the tops of their posts.
RIGHT_KNOB = (2.05, -0.85, 0.12)
LEFT_KNOB = (-2.05, -0.85, 0.1)
POST = 0.06


def bezel():
    inner, outer = SCREEN / 2, SCREEN / 2 + BEZEL
    return [
        rect(-outer, inner, outer, outer),
        rect(-outer, -outer, outer, -inner),
        rect(-outer, -inner, -inner, inner),
        rect(inner, -inner, outer, inner),
    ]


def feet():
    top = -(SCREEN / 2 + BEZEL)
    quads = []
    for x in (-FEET_X, FEET_X):
        quads.append([(x - 0.2, FLOOR), (x + 0.2, FLOOR), (x + 0.07, top), (x - 0.07, top)])
    return quads


def ridge():
    """The floor band and the low mounds the knob posts stand on."""
    quads = [rect(-3.0, -2.5, 3.0, FLOOR)]
    for side in (-1, 1):
        outer = [(1.55, FLOOR), (3.0, FLOOR), (3.0, -1.4), (2.6, -1.33), (2.05, -1.38)]
        if side < 0:
            outer = [(-x, y) for x, y in reversed(outer)]
        quads.append(outer)
    return quads


def posts():
    quads = []
    for x, y, r in (RIGHT_KNOB, LEFT_KNOB):
        # The post's top stays inside the knob's drawn gear but clear of its disc.
        quads.append(rect(x - POST / 2, -1.4, x + POST / 2, y - r - 0.005))
    return quads


def world():
    w = World("oscilloscope", gravity=(0, -9.81), bodies=BODIES, joints=JOINTS)
    shapes = ridge() + bezel() + feet() + posts()
    w.body(100, "static", 0, 0, [Polygon(points, friction=0.5) for points in shapes])
    sensor(w, 1, (0, 0), (SCREEN / 2, SCREEN / 2))
    for bid, hit, (x, y, r) in ((2, 12, RIGHT_KNOB), (3, 13, LEFT_KNOB)):
        drag_wheel(w, bid, (x, y), radius=r, hitmask=hit, hit_radius=0.3)
    return w
