"""Which body and joint ids a world uses, who took each, and the pool of ids nobody names.

A level's script declares the ids its definition names (its `named` ids); the library's own hidden
parts (scissor pins, hidden sliders) take ids from a pool that skips every named id, so the two
never meet. Taking an id twice is refused, naming both owners.
"""

from .errors import WorldError

# The pool starts above every id the puzzle levels name (the reveal polygons are 1001 and 1002).
POOL_START = 2000


class IdRegistry:
    def __init__(self, bodies=(), joints=(), pool_start=POOL_START):
        self.named = {"body": set(bodies), "joint": set(joints)}
        self.owners = {"body": {}, "joint": {}}
        self.next_free = {"body": pool_start, "joint": pool_start}
        # Hidden ids handed out and not yet built, by their owner.
        self.reserved = {"body": {}, "joint": {}}

    def claim(self, kind, ident, owner):
        taken = self.owners[kind]
        if ident in taken:
            raise WorldError(f"{kind} {ident} of {owner} is already taken by {taken[ident]}")
        taken[ident] = owner
        return ident

    def take(self, kind, ident, owner):
        """Claims an id for the body or joint being built; a hidden id is built once by the part
        that asked for it."""
        if self.reserved[kind].get(ident) == owner:
            del self.reserved[kind][ident]
            return ident
        return self.claim(kind, ident, owner)

    def hidden(self, kind, owner):
        """A fresh id that no level names, for a part no definition refers to."""
        ident = self.next_free[kind]
        while ident in self.named[kind] or ident in self.owners[kind]:
            ident += 1
        self.next_free[kind] = ident + 1
        self.reserved[kind][ident] = owner
        return self.claim(kind, ident, owner)

    def missing(self, kind):
        """The named ids that nothing has taken, in order."""
        return sorted(self.named[kind] - set(self.owners[kind]))
