"""Hanging chains: links on revolute joints from a fixed anchor, optionally carrying a lamp.

    hang(world, (0, 1.2), [62, 63], link=0.12)
    ignore = lamp_on_chain(world, (0, 1.2), [62, 63], lamp=64, link=0.12, radius=0.08)

The links are the level's own ids (its meshes and light lists name them); the anchor and the
joints are hidden. The links of one chain share a negative collision group, so they pass through
each other when the chain folds, while the ball still strikes them. The lamp is kept light
against its links: a heavy load on light links pulls the joints apart as it swings.
"""

import math

from ..errors import WorldError
from ..fixtures import Circle, Polygon
from ..numbers import num
from ..shapes import box

OWNER = "the chain"


def _check(world, links, link, width):
    first = links[0] if links else "?"
    if not links:
        raise WorldError(f"{world.file}: a chain needs at least one link")
    if link <= 0 or width <= 0:
        raise world.error("body", first, f"chain link {num(link)} by {num(width)} must have a positive "
                          "length and width")
    if len(set(links)) != len(links):
        raise world.error("body", first, "a chain names one of its links twice")


def hang(world, top, links, link, width=None, angle=-math.pi / 2, density=4, group=-1):
    """Hangs the links from the world point `top`, one after another in the direction `angle`
    (straight down by default), each `link` metres from joint to joint. Returns the end of the
    last link (the world point a load hangs from) and the hidden joint ids, top first."""
    width = link / 4 if width is None else width
    _check(world, links, link, width)
    along = (math.cos(angle), math.sin(angle))
    anchor = world.body(world.hidden_body(OWNER), "static", top[0], top[1], owner=OWNER)
    shape = Polygon(box(0, 0, link / 2, width / 2), density=density, group=group)
    previous, joints = anchor, []
    for k, bid in enumerate(links):
        centre = (top[0] + along[0] * link * (k + 0.5), top[1] + along[1] * link * (k + 0.5))
        world.body(bid, "dynamic", centre[0], centre[1], [shape], angle=angle)
        upper = (0, 0) if previous == anchor else (link / 2, 0)
        joints.append(world.revolute(world.hidden_joint(OWNER), previous, bid, upper,
                                     (-link / 2, 0), owner=OWNER))
        previous = bid
    end = (top[0] + along[0] * link * len(links), top[1] + along[1] * link * len(links))
    return end, joints


def lamp_on_chain(world, top, links, lamp, link, radius, width=None, angle=-math.pi / 2,
                  density=4, lamp_density=2):
    """A chain from `top` whose last link carries the lamp body `lamp`, a disc of `radius` whose
    centre hangs `radius` below the last link's end. Returns the bodies the lamp's light must not
    shadow: the links, then the lamp."""
    if radius <= 0:
        raise world.error("body", lamp, f"the lamp's radius {num(radius)} must be positive")
    end, _ = hang(world, top, links, link, width, angle, density)
    along = (math.cos(angle), math.sin(angle))
    centre = (end[0] + along[0] * radius, end[1] + along[1] * radius)
    world.body(lamp, "dynamic", centre[0], centre[1],
               [Circle(radius, density=lamp_density, group=-1)], angle=angle)
    world.revolute(world.hidden_joint(OWNER), links[-1], lamp, (link / 2, 0), (-radius, 0),
                   owner=OWNER)
    return list(links) + [lamp]
