"""Mesh sources. What a fixture outlines is drawn from the world file by a source that names its
body (`body_source`); drawn shapes are in millimetres, y up from the bottom of the box (`source`).
"""

from .fixtures import Circle
from .numbers import num


def mm(value):
    """Metres as the thousandths a drawn shape is written in."""
    return num(round(value * 1000, 4))


def source(comment, width, height, shapes, tolerance=None):
    """A mesh source; `width` and `height` in millimetres, `shapes` already written; `tolerance`,
    the largest gap between a curve and its chords, when not the mesh maker's default."""
    loose = "" if tolerance is None else f" tolerance = {num(tolerance)},"
    return (f"-- {comment}\nreturn {{\n  width = {num(width)}, height = {num(height)},{loose}\n" +
            "".join(f"  {s},\n" for s in shapes) + "}\n")


def body_source(comment, world_file, bodies, box, origin=(0, 0), frame=False, every=False,
                shapes=(), tolerance=None):
    """A source the mesh maker draws from the fixtures of `bodies` in `world_file`: a box of `box`
    metres centred on `origin` (world metres, or the first body's frame with `frame`); `every`
    also draws the fixtures that collide with nothing; `shapes`, already written in millimetres
    of the box, are drawn with them; `tolerance` as for `source`."""
    def pair(values):
        return "{" + ", ".join(num(round(v, 4)) for v in values) + "}"
    fields = [f'world = "{world_file}"', f"bodies = {pair(bodies)}"]
    if frame:
        fields.append("frame = true")
    if every:
        fields.append("all = true")
    fields += [f"box = {pair(box)}", f"origin = {pair(origin)}"]
    if tolerance is not None:
        fields.append(f"tolerance = {num(tolerance)}")
    if not shapes:
        return f"-- {comment}\nreturn {{{', '.join(fields)}}}\n"
    return (f"-- {comment}\nreturn {{{', '.join(fields)},\n" +
            "".join(f"  {s},\n" for s in shapes) + "}\n")


def scaled_shape(fixture, scale, ox, oy):
    """A fixture drawn at `scale` of its size as a shape, for a box whose lower left corner is
    (ox, oy) in metres of the drawing: for images a level draws scaled up."""
    if isinstance(fixture, Circle):
        x, y = fixture.at
        return '{"circle", x = %s, y = %s, r = %s}' % (mm(x * scale - ox), mm(y * scale - oy),
                                                        mm(fixture.radius * scale))
    points = ", ".join(f"{mm(x * scale - ox)}, {mm(y * scale - oy)}" for x, y in fixture.points)
    return '{"polygon", points = {%s}}' % points


def gear_source(comment, radius, teeth):
    """A drawn gear of `radius` metres with `teeth` teeth and a hole at its axle, for a gear body
    whose fixture is a plain disc."""
    r = radius * 1000
    size = 2 * r + 40
    mid = num(size / 2)
    hole = f'{{"circle", x = {mid}, y = {mid}, r = {num(r * 0.25)}}}'
    shape = (f'{{"gear", x = {mid}, y = {mid}, teeth = {teeth}, r = {num(r - 14)}, '
             f'tip = {num(r + 12)}, angle = 0, holes = {{{hole}}}}}')
    return source(comment, size, size, [shape])
