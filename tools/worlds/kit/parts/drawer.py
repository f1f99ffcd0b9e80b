"""A drawer slot: a static bracket that the game's drawer object welds a body into, open below so
the body falls clear when the player taps it.

    drawer(world, 25, (0.4, 0.6), held=(11, 0.08), hitmask=41)

The drawer object puts the held body at the slot body's origin and welds it there, so the
bracket's roof and jaws stand round that point with a gap all round. `held` builds the orb the
slot holds from the start (the definition's `nid`); a level whose drawer holds the ball builds the
ball itself and leaves it out. The optional hit area is a static box round the bracket that
collides with nothing. With `touch` a disc over the slot that collides with nothing takes the
player's taps on the held body itself.
"""

from ..fixtures import Circle, Polygon
from ..numbers import num
from ..shapes import box

# Room between the held body and the bracket, metres.
CLEARANCE = 0.01


def drawer(world, bid, at, radius, held=None, hitmask=None, wall=None, density=1, friction=0.4,
           held_density=1, held_friction=0.4, touch=False):
    """The slot body `bid` at the world point `at`, a roof and two jaws round a held body of
    `radius`, each `wall` thick (a quarter of the radius by default). `held` is (id, radius)
    of an orb built in the slot, at most `radius`. `hitmask` is the id of a hit box over the
    bracket; `touch` adds the tap disc. Returns the slot's id."""
    if radius <= 0:
        raise world.error("body", bid, f"a drawer's radius {num(radius)} must be positive")
    wall = radius / 4 if wall is None else wall
    if wall <= 0:
        raise world.error("body", bid, f"a drawer's wall {num(wall)} must be positive")
    inner = radius + CLEARANCE
    outer = inner + wall
    fields = dict(density=density, friction=friction)
    bracket = bracket_pieces(radius, wall, **fields)
    if touch:
        bracket.append(Circle(outer, sensor=True, mask=0))
    world.body(bid, "static", at[0], at[1], bracket)
    if held is not None:
        orb, orb_radius = held
        if not 0 < orb_radius <= radius:
            raise world.error("body", orb, f"the drawer's orb radius {num(orb_radius)} must be "
                              f"above 0 and at most the slot's {num(radius)}")
        world.body(orb, "dynamic", at[0], at[1], [Circle(orb_radius, density=held_density,
                                                         friction=held_friction)])
    if hitmask is not None:
        world.body(hitmask, "static", at[0], at[1] + wall / 2,
                   [Polygon(box(0, 0, outer + wall, inner + wall * 1.5), sensor=True, mask=0)])
    return bid


def bracket_pieces(radius, wall=None, **fields):
    """The roof, the left jaw and the right jaw of a slot round a held body of `radius`, in the
    slot's frame: for a drawing of each piece."""
    wall = radius / 4 if wall is None else wall
    inner = radius + CLEARANCE
    outer = inner + wall
    return [Polygon(box(0, inner + wall / 2, outer, wall / 2), **fields),
            Polygon(box(-inner - wall / 2, inner / 4, wall / 2, inner * 3 / 4), **fields),
            Polygon(box(inner + wall / 2, inner / 4, wall / 2, inner * 3 / 4), **fields)]
