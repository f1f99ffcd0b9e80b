"""Fixtures in their body's frame. Each writes its own entry; the body checks its shape."""

from . import checks
from .errors import WorldError
from .numbers import num

# Readable field names and the world format's keys, in no particular order: a fixture writes its
# fields in the order they are given.
FIELDS = {"density": "d", "friction": "f", "restitution": "r", "sensor": "s", "category": "c",
          "mask": "m", "group": "g"}


def _vertex(point):
    return "{x = %s, y = %s}" % (num(point[0]), num(point[1]))


class Fixture:
    kind = ""

    def __init__(self, fields):
        self.fields = dict(fields)

    def check(self):
        unknown = sorted(set(self.fields) - set(FIELDS))
        if unknown:
            raise WorldError(f"unknown fixture field: {', '.join(unknown)}")
        self.check_shape()

    def with_fields(self, **fields):
        """The same shape with more fields; fields already given keep their value."""
        copy = self.__class__.__new__(self.__class__)
        copy.__dict__.update(self.__dict__)
        copy.fields = {**fields, **self.fields}
        return copy

    def own_keys(self):
        return []

    def text(self):
        head = '{[0] = "F", type = "%s"' % self.kind
        head += "".join(", %s = %s" % (FIELDS[k], num(v)) for k, v in self.fields.items())
        head += "".join(", " + key for key in self.own_keys())
        return head + "".join(", " + item for item in self.items()) + "}"


class Polygon(Fixture):
    kind = "p"

    def __init__(self, points, **fields):
        super().__init__(fields)
        self.points = [tuple(p) for p in points]

    def check_shape(self):
        checks.polygon(self.points)

    def items(self):
        return [_vertex(p) for p in self.points]


class Circle(Fixture):
    kind = "c"

    def __init__(self, radius, at=(0, 0), **fields):
        super().__init__(fields)
        self.radius, self.at = radius, tuple(at)

    def check_shape(self):
        checks.circle(self.radius)

    def items(self):
        items = ['{[0] = "R", %s}' % num(self.radius)]
        if self.at != (0, 0):
            items.append('{[0] = "LP", x = %s, y = %s}' % (num(self.at[0]), num(self.at[1])))
        return items


class Chain(Fixture):
    kind = "h"

    def __init__(self, points, loop=False, **fields):
        super().__init__(fields)
        self.points, self.loop = [tuple(p) for p in points], loop

    def check_shape(self):
        checks.chain(self.points, self.loop)

    def own_keys(self):
        return ["l = true"] if self.loop else []

    def items(self):
        return [_vertex(p) for p in self.points]


class Edge(Fixture):
    kind = "e"

    def __init__(self, a, b, **fields):
        super().__init__(fields)
        self.a, self.b = tuple(a), tuple(b)

    def check_shape(self):
        checks.edge(self.a, self.b)

    def items(self):
        return ['{[0] = "V1", x = %s, y = %s}' % (num(self.a[0]), num(self.a[1])),
                '{[0] = "V2", x = %s, y = %s}' % (num(self.b[0]), num(self.b[1]))]
