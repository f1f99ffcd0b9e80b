"""A cart: an open tray on two wheels, each on a free revolute joint, that rolls along a track.

    wheels, joints = cart(world, 100, (-2.0, 0.35), angle=-0.2)

The wheels are the cart's id plus 1 and plus 2 unless given (level 52's rule); the joints are
hidden. Cart and wheels do not collide with each other.
"""

import math

from ..fixtures import Circle, Polygon
from ..numbers import num
from ..shapes import box


def cart(world, bid, at, angle=0, width=0.4, wall=0.08, thickness=0.03, wheel=0.05, wheels=None,
         density=1, wheel_density=2, friction=0.8):
    """The cart `bid` standing with both wheels on a track at the world point `at` (the track
    under the cart's middle), turned by `angle` (the track's slope there). Returns the wheel
    ids and the hidden joint ids, rear (-x side) first."""
    if min(width, wall, thickness, wheel) <= 0:
        raise world.error("body", bid, f"a cart {num(width)} wide with walls {num(wall)} high, "
                          f"{num(thickness)} thick and wheels of radius {num(wheel)} needs all "
                          "four above 0")
    if width < 4 * wheel:
        raise world.error("body", bid, f"a cart {num(width)} wide has no room for two wheels of "
                          f"radius {num(wheel)}")
    wheels = (bid + 1, bid + 2) if wheels is None else tuple(wheels)
    c, s = math.cos(angle), math.sin(angle)

    def placed(x, y):
        return (at[0] + x * c - y * s, at[1] + x * s + y * c)

    # The floor rests on top of the wheels, whose centres stand near its ends.
    lift = 2 * wheel + thickness / 2
    half = width / 2
    tray = [Polygon(box(0, 0, half, thickness / 2), density=density, friction=friction)]
    for side in (-1, 1):
        x = side * (half - thickness / 2)
        tray.append(Polygon(box(x, thickness / 2 + wall / 2, thickness / 2, wall / 2),
                            density=density, friction=friction))
    world.body(bid, "dynamic", *placed(0, lift), tray, angle=angle or None)
    joints = []
    owner = f"cart {bid}"
    for side, wid in zip((-1, 1), wheels):
        x = side * (half - wheel)
        world.body(wid, "dynamic", *placed(x, wheel),
                   [Circle(wheel, density=wheel_density, friction=friction)], angle=angle or None)
        below = (x, -thickness / 2 - wheel)
        joints.append(world.revolute(world.hidden_joint(owner), bid, wid, below, (0, 0),
                                     owner=owner))
    return list(wheels), joints
