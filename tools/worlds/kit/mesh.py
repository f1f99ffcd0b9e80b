"""Mesh sources of drawn shapes (millimetres, y up from the bottom of the box). What a fixture
outlines is drawn from the world file by a mesh source that names its body."""

from .numbers import num


def source(comment, width, height, shapes):
    """A mesh source; `width` and `height` in millimetres, `shapes` already written."""
    return (f"-- {comment}\nreturn {{\n  width = {num(width)}, height = {num(height)},\n" +
            "".join(f"  {s},\n" for s in shapes) + "}\n")
