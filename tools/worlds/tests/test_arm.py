import math
import unittest

from kit.errors import WorldError
from kit.parts.arm import arm
from kit.world import World


class Arm(unittest.TestCase):
    def test_a_pendulum_hangs_its_bar_and_bob_below_a_hidden_anchor_on_the_named_joint(self):
        world = World("a", bodies=[2], joints=[4])
        self.assertEqual(arm(world, 4, 2, (0.5, 1.2), 0.6, (-0.5, 0.5), bob=0.1, width=0.08,
                             motor=(3, 1.8)), 4)
        self.assertEqual(world.ids.owners["body"][2000], "the arm")
        self.assertEqual(world.text("test").splitlines()[4:14], [
            '    {[0] = "B", id = 2000, type = "s", x = 0.5, y = 1.2},',
            '    {[0] = "B", id = 2, type = "d", x = 0.5, y = 1.2,',
            '      {[0] = "F", type = "p", d = 1, f = 0.3, {x = -0.04, y = 0}, '
            '{x = -0.04, y = -0.6}, {x = 0.04, y = -0.6}, {x = 0.04, y = 0}},',
            '      {[0] = "F", type = "c", d = 1, f = 0.3, {[0] = "R", 0.1}, '
            '{[0] = "LP", x = 0, y = -0.6}}},',
            '    {[0] = "J", id = 4, type = "r", body1 = 2000, body2 = 2,',
            '      {[0] = "A1", x = 0, y = 0},',
            '      {[0] = "A2", x = 0, y = 0},',
            '      {[0] = "MT", t = 3, s = 1.8, e = true},',
            '      {[0] = "LT", l = -0.5, u = 0.5, e = true}},',
            '  },'])

    def test_a_rocker_reaches_out_on_both_sides_of_its_pivot(self):
        world = World("a", bodies=[20], joints=[6])
        arm(world, 6, 20, (0, 0), 0.4, (-0.2, 0.2), direction=math.pi / 2, tail=0.3, width=0.1)
        self.assertIn('    {[0] = "B", id = 20, type = "d", x = 0, y = 0,\n'
                      '      {[0] = "F", type = "p", d = 1, f = 0.3, {x = 0.05, y = -0.3}, '
                      '{x = 0.05, y = 0.4}, {x = -0.05, y = 0.4}, {x = -0.05, y = -0.3}}},',
                      world.text("test"))

    def test_an_arm_that_cannot_swing_is_refused_naming_the_body(self):
        cases = [
            (dict(length=0), "a.ser: body 2: arm 0 by 0 (tail 0) must have a positive length "
                             "and width and a tail of 0 or more"),
            (dict(tail=-0.1), "a.ser: body 2: arm 0.6 by 0.075 (tail -0.1) must have a "
                              "positive length and width and a tail of 0 or more"),
            (dict(bob=0), "a.ser: body 2: the arm's bob radius 0 must be above 0"),
            (dict(limits=(0.1, 0.5)), "a.ser: body 2: an arm's limits 0.1 and 0.5 must hold "
                                      "its drawn pose 0 and differ"),
            (dict(limits=(0, 0)), "a.ser: body 2: an arm's limits 0 and 0 must hold its drawn "
                                  "pose 0 and differ"),
        ]
        for bad, message in cases:
            with self.subTest(message=message):
                args = dict(pivot=(0, 0), length=0.6, limits=(-0.5, 0.5))
                args.update(bad)
                with self.assertRaises(WorldError) as caught:
                    arm(World("a"), 4, 2, **args)
                self.assertEqual(str(caught.exception), message)
