"""A brick field: rows of static bricks that the game's breakable objects throw out of the
machine when the ball touches them.

    brick_field(world, [7, 9, 10, 11, 12, 13], (-0.5, 0.8), columns=3)

The ids are the level's own, laid in reading order: left to right along the top row, then the
rows below; the last row may be shorter.
"""

from ..fixtures import Polygon
from ..numbers import num
from ..shapes import box


def brick_field(world, ids, first, columns, size=(0.2, 0.1), gap=(0.02, 0.02), density=1,
                friction=0.3):
    """Bricks of `size` (width, height) with `gap` between them, the first brick centred on
    `first` (the top left). Returns the ids in the order laid."""
    if not ids:
        raise world.error("body", "?", "a brick field needs at least one brick")
    if not isinstance(columns, int) or isinstance(columns, bool) or columns < 1:
        raise world.error("body", ids[0], f"a brick field needs at least one column, not "
                          f"{columns!r}")
    if min(gap) < 0:
        raise world.error("body", ids[0], f"the gap {num(gap[0])} by {num(gap[1])} between "
                          "bricks must not be negative")
    brick = box(0, 0, size[0] / 2, size[1] / 2)
    for n, bid in enumerate(ids):
        row, column = divmod(n, columns)
        x = first[0] + column * (size[0] + gap[0])
        y = first[1] - row * (size[1] + gap[1])
        world.body(bid, "static", x, y, [Polygon(brick, density=density, friction=friction)])
    return list(ids)
