"""A climbing staircase: fixed steps alternating with moving steps, each moving step on its own
vertical slide, driven in pairs by crank wheels under the stairs. Each moving step drops below
the fixed step before it, picks the ball up and lifts it onto the next, so a ball put on the
foot step climbs to the top by itself.

    stairs = Staircase(foot=(-1.6, -0.6), steps=[16, 20, 24, 5, 6, 11],
                       wheels=[(7, 13), (10, None), (27, None)], wheel_y=-1.25, floor=-1.5)
    solid += stairs.fixed_steps()
    stairs.build(world)

Every step's top falls `fall` to the right, so a ball rolls on towards the next step. A wheel's
joint is the level's own id or None for a hidden one; the first step of each pair starts low.
"""

import math
from dataclasses import dataclass

from ..fixtures import Circle, Polygon
from ..shapes import ccw
from .crank import Platform, crank

DECOR = dict(category=2, mask=0)


@dataclass
class Staircase:
    """`foot` is the left end of the foot step's top; `steps` the moving steps from the foot up,
    two for each of `wheels`."""
    foot: tuple
    steps: list
    wheels: list
    wheel_y: float
    floor: float
    width: float = 0.26
    gap: float = 0.015
    rise: float = 0.22
    fall: float = 0.03
    # How far a moving step drops under the step before it and rises over the one after.
    margin: float = 0.035
    depth: float = 0.8
    speed: float = 1.2
    torque: float = 200
    track: dict = None
    step_friction: float = 0.6

    def __post_init__(self):
        if len(self.steps) != 2 * len(self.wheels):
            raise ValueError(f"a staircase of {len(self.steps)} moving steps needs "
                             f"{len(self.steps) / 2:g} crank wheels, not {len(self.wheels)}")

    @property
    def pitch(self):
        return 2 * (self.width + self.gap)

    @property
    def stroke(self):
        return self.rise + self.fall + 2 * self.margin

    @property
    def crank_radius(self):
        return self.stroke / 2

    def fixed_step(self, k):
        """The k-th fixed step (0 at the foot): a column from the floor to its sloping top."""
        x = self.foot[0] + k * self.pitch
        top = self.foot[1] + k * self.rise
        outline = [(x, self.floor), (x + self.width, self.floor),
                   (x + self.width, top - self.fall), (x, top)]
        return Polygon(ccw(outline), **(self.track or {}))

    def fixed_steps(self):
        return [self.fixed_step(k) for k in range(len(self.steps) + 1)]

    def top(self):
        """The right end of the top fixed step's top."""
        k = len(self.steps)
        return (self.foot[0] + k * self.pitch + self.width, self.foot[1] + k * self.rise - self.fall)

    def step_fixtures(self):
        """A moving step in its frame: the origin at the middle of its sloping top."""
        h, fall = self.width / 2, self.fall
        return [Polygon(ccw([(-h, -self.depth), (h, -self.depth), (h, -fall / 2), (-h, fall / 2)]),
                        density=1, friction=self.step_friction, restitution=0.05)]

    def step_at(self, k, low):
        """Where the k-th moving step (1 at the foot) stands, low or high."""
        x = self.foot[0] + (k - 1) * self.pitch + self.width + self.gap + self.width / 2
        before = self.foot[1] + (k - 1) * self.rise - self.fall
        y = before - self.margin - self.fall / 2
        return (x, y if low else y + self.stroke)

    def build(self, world):
        """Each wheel sits under the fixed step between its two moving steps; their pins half a
        turn apart drive them in opposition."""
        radius = self.crank_radius
        for pair, (wheel, jid) in enumerate(self.wheels):
            first, second = 2 * pair + 1, 2 * pair + 2
            x = (self.step_at(first, True)[0] + self.step_at(second, True)[0]) / 2
            crank(world, jid, wheel, (x, self.wheel_y), radius,
                  [Platform(self.steps[first - 1], self.step_at(first, True), axis=(0, 1),
                            phase=-math.pi / 2, fixtures=self.step_fixtures()),
                   Platform(self.steps[second - 1], self.step_at(second, False), axis=(0, 1),
                            phase=math.pi / 2, fixtures=self.step_fixtures())],
                  speed=self.speed, torque=self.torque,
                  wheel=[Circle(radius * 1.4, density=1, **DECOR)])
