"""A pinball flipper: a tapered bar on a motored revolute joint whose map motor holds it at its
rest limit; the game's flipper object reverses the motor while the player holds it."""

from ..fixtures import Polygon


def flipper(world, bid, ground, pivot, length, limits, speed, torque=5, root=0.06, tip=0.03,
            density=1, fields=None):
    """A dynamic bar `length` long from `pivot` (negative for one pointing left) on a revolute
    joint to the `ground` body (static, at the origin), with a hidden joint id (the object finds
    the body's first revolute joint). `limits` (lower, upper) are radians from the bar's drawn
    angle; the map's motor runs at `speed`, towards the upper limit when positive, so that the
    flipper rests there. A torque far above what the light bar needs (100 for the default bar)
    holds it at its rest limit for a third of a second after a press. `fields` are further fixture
    fields of the bar (a collision filter). Returns the joint id."""
    if length == 0:
        raise world.error("body", bid, "a flipper needs a length other than 0")
    if speed == 0:
        raise world.error("body", bid, "a flipper's motor speed of 0 gives it no rest limit")
    if torque <= 0:
        raise world.error("body", bid, f"a flipper's motor torque {torque} must be above 0")
    if not 0 < tip <= root:
        raise world.error("body", bid, f"a flipper's tip half-width {tip} must be above 0 and "
                          f"at most its root half-width {root}")
    lower, upper = limits
    if not lower < 0 < upper:
        raise world.error("body", bid, f"a flipper's limits {lower} and {upper} must hold its "
                          "drawn angle 0 strictly between them")
    outline = [(0, -root), (length, -tip), (length, tip), (0, root)]
    if length < 0:
        outline.reverse()
    world.body(bid, "dynamic", *pivot, [Polygon(outline, density=density, **(fields or {}))])
    jid = world.hidden_joint(f"flipper {bid}")
    world.revolute(jid, ground, bid, pivot, (0, 0), motor=(torque, speed, True),
                   limits=(lower, upper, True), owner=f"flipper {bid}")
    return jid
