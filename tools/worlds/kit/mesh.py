"""Mesh sources written from the same numbers as the fixtures they draw (millimetres, y up from
the bottom of the box)."""

from .fixtures import Circle
from .numbers import num


def mm(value):
    return num(value * 1000)


def fixture_shape(fixture, ox, oy):
    """A fixture as a mesh shape, for a box whose lower left corner is (ox, oy) in metres."""
    if isinstance(fixture, Circle):
        x, y = fixture.at
        return '{"circle", x = %s, y = %s, r = %s}' % (mm(x - ox), mm(y - oy), mm(fixture.radius))
    points = ", ".join(f"{mm(x - ox)}, {mm(y - oy)}" for x, y in fixture.points)
    return '{"polygon", points = {%s}}' % points


def source(comment, width, height, shapes):
    """A mesh source; `width` and `height` in millimetres, `shapes` already written."""
    return (f"-- {comment}\nreturn {{\n  width = {num(width)}, height = {num(height)},\n" +
            "".join(f"  {s},\n" for s in shapes) + "}\n")


def fixtures_source(comment, box, centre, fixtures, extra=()):
    """The fixtures drawn in a box of `box` metres centred on `centre`."""
    w, h = box
    ox, oy = centre[0] - w / 2, centre[1] - h / 2
    shapes = [fixture_shape(f, ox, oy) for f in fixtures] + list(extra)
    return source(comment, w * 1000, h * 1000, shapes)
