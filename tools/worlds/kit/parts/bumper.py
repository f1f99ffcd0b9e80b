"""A bumper: a round, springy body that throws the ball back at the speed it came (restitution 1
by default) where a plain wall would stop it.

    bumper(world, 59, (0.8, 0.3), 0.12)
    bumper(world, 3, (-1.0, 0.6), 0.2, column=[(0, -1), (0, -0.5), (0, 0)], kind="dynamic")

A column is one body with a disc at each of its points, as level 10's columns ride their joints;
the level gives a dynamic column its joint.
"""

from ..fixtures import Circle
from ..numbers import num


def bumper(world, bid, at, radius, restitution=1, column=((0, 0),), kind="static", density=1,
           friction=0.1, fields=None):
    """The bumper body `bid` at `at`, a disc of `radius` at each point of `column` (its own
    frame); `fields` are further fixture fields (a collision filter). Returns the body id."""
    if not restitution > 0:
        raise world.error("body", bid, f"a bumper's restitution {num(restitution)} must be above "
                          "0, or it is a plain post")
    if not column:
        raise world.error("body", bid, "a bumper needs at least one disc")
    discs = [Circle(radius, at=point, density=density, friction=friction,
                    restitution=restitution, **(fields or {})) for point in column]
    return world.body(bid, kind, at[0], at[1], discs)
