"""The frame pieces a short plunger's machine shares: the tube round the plunger whose curved top
turns the launched ball right, and a door's lintel hanging from the shelf above it with the
bracket that carries the door's wheel. Both are quads for the caller's static frame body."""

from .ground import face
from ..shapes import arc, ccw, rect


def hooded_tube(px, floor):
    """The tube's left and right walls from the floor, the curved top and the ceiling after it,
    for a plunger at x `px`."""
    return [rect(px - 0.2, floor, px - 0.14, 0.6), rect(px + 0.16, floor, px + 0.22, 0.45),
            *arc(px + 0.31, 0.6, 0.45, 180, 90, 0.06, 8),
            ccw([(px + 0.3, 1.05), (px + 0.45, 1.05), (px + 0.45, 1.11), (px + 0.3, 1.11)])]


def lintel(hinge, shelf, wheel_x):
    """A lintel over the door's `hinge`, a rod up to the running face of `shelf` and a bracket
    out to the wheel at `wheel_x`."""
    top = hinge[1] + 0.08
    return [rect(hinge[0] - 0.05, hinge[1], hinge[0] + 0.05, top),
            rect(hinge[0] - 0.02, top, hinge[0] + 0.02, face(shelf, hinge[0]) - 0.03),
            rect(hinge[0] + 0.05, top - 0.05, wheel_x, top - 0.02)]
