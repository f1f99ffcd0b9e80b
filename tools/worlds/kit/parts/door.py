"""A door: a leaf hanging from a hinge on a motored revolute joint, which the map's motor turns
shut; the game's door object frees it while open. An optional indicator wheel shows how long it
stays open."""

from ..fixtures import Circle, Polygon


def door(world, bid, ground, hinge, length, opens_to, speed=1, torque=50, half_width=0.04,
         wheel=None, density=1):
    """A dynamic leaf `length` long hanging straight down from `hinge`, on a revolute joint to the
    `ground` body (static, at the origin) with a hidden joint id (the object finds the body's
    first revolute joint). It swings from its closed angle 0 to `opens_to` radians (either
    side); the map's motor turns it back at |`speed`| rad/s with `torque`. `wheel` is
    (id, centre, radius) of the indicator wheel: a static disc with a spoke, colliding with nothing,
    that the object turns. Returns the joint id."""
    if length <= 0:
        raise world.error("body", bid, f"a door's length {length} must be above 0")
    if half_width <= 0:
        raise world.error("body", bid, f"a door's half-width {half_width} must be above 0")
    if opens_to == 0:
        raise world.error("body", bid, "a door that opens to angle 0 cannot open")
    if speed <= 0:
        raise world.error("body", bid, f"a door's closing speed {speed} must be above 0: a "
                          "door its motor cannot turn shut reopens each time it closes")
    if torque <= 0:
        raise world.error("body", bid, f"a door's motor torque {torque} must be above 0")
    leaf = [(-half_width, -length), (half_width, -length), (half_width, 0), (-half_width, 0)]
    world.body(bid, "dynamic", *hinge, [Polygon(leaf, density=density)])
    if wheel is not None:
        wid, centre, radius = wheel
        spoke = [(0, -radius / 8), (radius, -radius / 8), (radius, radius / 8), (0, radius / 8)]
        world.body(wid, "static", *centre, [Circle(radius, mask=0), Polygon(spoke, mask=0)])
    jid = world.hidden_joint(f"door {bid}")
    closing = -speed if opens_to > 0 else speed
    world.revolute(jid, ground, bid, hinge, (0, 0), motor=(torque, closing, True),
                   limits=(min(0, opens_to), max(0, opens_to), True), owner=f"door {bid}")
    return jid
