"""Bodies that start inactive or static, and the rule of the frozen-glass levels.

    inactive_at_load(world, 62, "dynamic", 1.2, 0.4, [Circle(0.1)])
    static_at_load(world, 3, 0.4, 0.9, [Polygon(box(0, 0, 0.2, 0.1))])

An inactive body takes no part in the simulation until the level enables it (a hidden ball, a
loop piece switched in); a body static at load stands still until the level makes it dynamic.
A frozen piece that waits for no inactive body (`reset` false) returns only once no body of the
world is inactive, so a world holding such a piece holds no other inactive body: the two refuse
each other, whichever comes first.
"""

import re
import weakref

# The frozen pieces of each world, by body id: True when the piece returns on its own clock.
_pieces = weakref.WeakKeyDictionary()
_HEAD = re.compile(r'\{\[0\] = "B", id = (\d+),')
_INACTIVE = '{[0] = "IA", false}'


def inactive_bodies(world):
    """The bodies written so far that start inactive, in file order."""
    found = []
    for entry in world.entries:
        head = _HEAD.match(entry.lstrip())
        if head and _INACTIVE in entry:
            found.append(int(head.group(1)))
    return found


def note_frozen_piece(world, bid, reset):
    """Records a frozen piece; one that waits for no inactive body is refused while another
    body starts inactive."""
    others = inactive_bodies(world)
    if not reset and others:
        raise world.error("body", bid, "a frozen piece that waits for no inactive body would "
                          f"never return while body {others[0]} starts inactive")
    _pieces.setdefault(world, {})[bid] = reset


def inactive_at_load(world, bid, kind, x=0, y=0, fixtures=(), angle=None, owner="the level",
                     **settings):
    """A body written inactive; refused in a world whose frozen pieces wait for no inactive
    body."""
    waiting = [piece for piece, reset in _pieces.get(world, {}).items() if not reset]
    if waiting:
        raise world.error("body", bid, "an inactive body would keep the frozen piece "
                          f"{waiting[0]}, which waits for no inactive body, from ever returning")
    return world.body(bid, kind, x, y, fixtures, angle=angle, owner=owner, enabled=False,
                      **settings)


def static_at_load(world, bid, x=0, y=0, fixtures=(), angle=None, owner="the level",
                   **settings):
    """A static body that the level makes dynamic later; it needs a fixture with a density
    above 0, or it has no mass of its own once it moves."""
    if not any(f.fields.get("density", 1) > 0 for f in fixtures):
        raise world.error("body", bid, "a body static at load needs a fixture with a density "
                          "above 0, for the mass it has once the level makes it dynamic")
    return world.body(bid, "static", x, y, fixtures, angle=angle, owner=owner, **settings)
