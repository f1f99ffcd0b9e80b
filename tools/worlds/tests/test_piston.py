import unittest

from kit.errors import WorldError
from kit.parts.piston import piston
from kit.world import World


def grounded():
    world = World("p", bodies=[1, 14], joints=[3])
    world.body(1, "static")
    return world


class Piston(unittest.TestCase):
    def test_a_sliding_head_strikes_along_its_axis_on_the_levels_joint(self):
        world = grounded()
        self.assertEqual(piston(world, 14, 3, 1, (0.5, 1), (0.1, 0.05), (0, -1), 0.3, rod=0.2),
                         3)
        self.assertEqual(world.text("test").splitlines()[5:15], [
            '    {[0] = "B", id = 14, type = "d", x = 0.5, y = 1, a = -3.1416,',
            '      {[0] = "F", type = "p", d = 2, f = 0.3, {x = -0.1, y = -0.05}, '
            '{x = 0.1, y = -0.05}, {x = 0.1, y = 0.05}, {x = -0.1, y = 0.05}},',
            '      {[0] = "F", type = "p", d = 2, m = 0, {x = -0.025, y = -0.25}, '
            '{x = 0.025, y = -0.25}, {x = 0.025, y = -0.05}, {x = -0.025, y = -0.05}}},',
            '    {[0] = "J", id = 3, type = "p", body1 = 1, body2 = 14,',
            '      {[0] = "A1", x = 0.5, y = 1},',
            '      {[0] = "A2", x = 0, y = 0},',
            '      {[0] = "RA", -3.1416},',
            '      {[0] = "LA", x = 0, y = -1},',
            '      {[0] = "LT", l = 0, u = 0.3, e = true}},',
            '  },'])

    def test_a_swinging_head_turns_towards_its_axis_about_the_pivot(self):
        cases = [
            ("axis left of the arm: counter-clockwise", (0, 1), "l = 0, u = 0.5"),
            ("axis right of the arm: clockwise", (0, -1), "l = -0.5, u = 0"),
        ]
        for name, axis, limits in cases:
            with self.subTest(name):
                world = grounded()
                piston(world, 14, 3, 1, (1, 0), (0.05, 0.1), axis, 0.5, rod=0, pivot=(0.4, 0))
                text = world.text("test")
                self.assertIn('{[0] = "J", id = 3, type = "r", body1 = 1, body2 = 14,', text)
                self.assertIn('{[0] = "A1", x = 0.4, y = 0}', text)
                self.assertIn('{[0] = "LT", %s, e = true}' % limits, text)

    def test_the_pivot_anchor_is_the_pivot_in_the_heads_frame(self):
        world = grounded()
        piston(world, 14, 3, 1, (1, 0), (0.05, 0.1), (0, 1), 0.5, rod=0, pivot=(0.4, 0))
        # The head points up its axis (angle 0), so the pivot 0.6 m to its left is (-0.6, 0).
        self.assertIn('{[0] = "A2", x = -0.6, y = 0}', world.text("test"))
        world = grounded()
        piston(world, 14, 3, 1, (1, 0), (0.05, 0.1), (1, 0), 0.5, rod=0, pivot=(1, -0.6))
        # Turned a quarter clockwise to strike right, its local x points down, at the pivot.
        self.assertIn('{[0] = "A2", x = 0.6, y = 0}', world.text("test"))

    def test_a_piston_that_cannot_move_is_refused_naming_the_body(self):
        cases = [
            (dict(axis=(0, 2)), "p.ser: body 14: a piston's axis (0, 2) must be 1 long, not 2"),
            (dict(travel=0), "p.ser: body 14: a piston's travel 0 must be above 0"),
            (dict(half_size=(0, 0.1)), "p.ser: body 14: a piston's head must have a positive "
                                       "size and its rod a length of 0 or more"),
            (dict(pivot=(0, 0)), "p.ser: body 14: a swinging piston's pivot must lie away from "
                                 "its head"),
        ]
        for bad, message in cases:
            with self.subTest(message=message):
                args = dict(joint=3, ground=1, centre=(0, 0), half_size=(0.1, 0.05),
                            axis=(1, 0), travel=0.3)
                args.update(bad)
                with self.assertRaises(WorldError) as caught:
                    piston(grounded(), 14, **args)
                self.assertEqual(str(caught.exception), message)
