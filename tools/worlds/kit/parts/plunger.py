"""A plunger: a static base, a head on a prismatic joint above it and scissor arms between the two
that fold like an accordion as the head is pulled back.

The N-th plunger of a level has its head at N*100, its base at N*100+1 (or N*100+11) and its arms
at N*100+16 to +19 and +24, +25, with +21, +22 on the long plunger's fourth stage. The arms'
pins take hidden ids.
"""

import math

from ..errors import WorldError
from ..fixtures import Polygon
from ..shapes import box

# The stages of arm pairs from the base up.
LONG_STAGES = [(24, 25), (18, 19), (21, 22), (16, 17)]
SHORT_STAGES = [(24, 25), (18, 19), (16, 17)]
BASE_OFFSETS = (1, 11)
ARM_LENGTH = 0.2
# The flattest a stage may fold; a flatter one could snap through and cross the other way.
MIN_ARM_ANGLE = math.radians(6)


def _refuse(n, problem):
    raise WorldError(f"plunger {n}: {problem}")


def plunger(world, n, x, base_y, head_y, travel, long=True, base=1, joint=None, head_half=(0.13,
            0.04), base_half=(0.16, 0.05), head_density=12, fields=None):
    """Places the N-th plunger at `x`: the base's centre at `base_y`, the head's at `head_y`, the
    head pulled back at most `travel` metres. `joint` is the prismatic joint's id (hidden when
    None); `fields` are further fixture fields of the base and the head (a collision filter).
    Returns the head's id."""
    if n not in (1, 2, 3):
        _refuse(n, "N must be 1, 2 or 3")
    if base not in BASE_OFFSETS:
        _refuse(n, f"the base is N*100+1 or N*100+11, not N*100+{base}")
    stages = LONG_STAGES if long else SHORT_STAGES
    bottom = base_y + base_half[1]
    top = head_y - head_half[1]
    height = top - bottom
    if travel <= 0:
        _refuse(n, f"travel {travel} must be above 0")
    if height >= ARM_LENGTH * len(stages):
        _refuse(n, f"the arms cannot span {height:g} m from base to head")
    if height - travel < ARM_LENGTH * len(stages) * math.sin(MIN_ARM_ANGLE):
        _refuse(n, f"travel {travel} folds the arms flat")
    head, base_id = n * 100, n * 100 + base
    owner = f"plunger {n}"
    extra = fields or {}
    world.body(base_id, "static", x, base_y, [Polygon(box(0, 0, *base_half), **extra)],
               owner=owner)
    world.body(head, "dynamic", x, head_y,
               [Polygon(box(0, 0, *head_half), density=head_density, friction=0.3, **extra)],
               fixed_rotation=True, owner=owner)
    jid = joint if joint is not None else world.hidden_joint(owner)
    world.prismatic(jid, base_id, head, (0, head_y - base_y), (0, 0), axis=(0, 1),
                    limits=(-travel, 0, True), owner=owner)
    _scissors(world, n, x, base_id, head, bottom - base_y, -head_half[1],
              [(n * 100 + a, n * 100 + b) for a, b in stages], bottom, height, travel)
    return head


def _scissors(world, n, x, base, head, base_top, head_bottom, stages, y0, height, travel):
    """Crossed arms pinned at their middles and ends, only the left ends pinned to base and head:
    the head's travel alone sets the stack's height and every stage folds alike. A limit on each
    crossing keeps its stage between the rest and the full pull, so it never snaps flat and
    crosses the other way when the head is launched."""
    owner = f"plunger {n}"
    loose = dict(density=0.05, mask=0)
    half = ARM_LENGTH / 2
    h = height / len(stages)
    theta = math.asin(h / ARM_LENGTH)
    folded = math.asin((height - travel) / len(stages) / ARM_LENGTH)
    w = math.sqrt(ARM_LENGTH * ARM_LENGTH - h * h)
    arm = [Polygon(box(0, 0, half + 0.015, 0.012), **loose)]
    crossing = math.pi - 2 * theta
    # The crossing opens by 2 * (theta - folded) over the full pull; the margins let the solver
    # settle without hitting the stops in ordinary use.
    opening = (-0.05, 2 * (theta - folded) + 0.05, True)
    for i, (a, b) in enumerate(stages):
        cy = y0 + h * (i + 0.5)
        world.body(a, "dynamic", x, cy, arm, angle=theta, owner=owner)
        world.body(b, "dynamic", x, cy, arm, angle=math.pi - theta, owner=owner)
        world.revolute(world.hidden_joint(owner), a, b, (0, 0), (0, 0), angle=crossing,
                       limits=opening, owner=owner)
        if i > 0:
            pa, pb = stages[i - 1]
            # An arm a runs from bottom left to top right, an arm b from bottom right to top left
            # (its far end at +half): the lower a's top end meets the upper b's bottom end on the
            # right, the lower b's top end the upper a's bottom end on the left.
            world.revolute(world.hidden_joint(owner), pa, b, (half, 0), (-half, 0), owner=owner)
            world.revolute(world.hidden_joint(owner), pb, a, (half, 0), (-half, 0), owner=owner)
    world.revolute(world.hidden_joint(owner), base, stages[0][0], (-w / 2, base_top), (-half, 0),
                   owner=owner)
    world.revolute(world.hidden_joint(owner), head, stages[-1][1], (-w / 2, head_bottom),
                   (half, 0), owner=owner)
