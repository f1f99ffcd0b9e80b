import math
import unittest

from kit.errors import WorldError
from kit.numbers import num
from kit.parts.cart import cart
from kit.world import World


class Cart(unittest.TestCase):
    def test_the_tray_stands_on_two_wheels_on_hidden_free_joints(self):
        world = World("c", bodies=[100, 101, 102])
        self.assertEqual(cart(world, 100, (1, 0.5)), ([101, 102], [2000, 2001]))
        self.assertEqual(world.ids.owners["joint"][2001], "cart 100")
        lines = world.text("test").splitlines()
        self.assertEqual(lines[4:9], [
            '    {[0] = "B", id = 100, type = "d", x = 1, y = 0.615,',
            '      {[0] = "F", type = "p", d = 1, f = 0.8, {x = -0.2, y = -0.015}, '
            '{x = 0.2, y = -0.015}, {x = 0.2, y = 0.015}, {x = -0.2, y = 0.015}},',
            '      {[0] = "F", type = "p", d = 1, f = 0.8, {x = -0.2, y = 0.015}, '
            '{x = -0.17, y = 0.015}, {x = -0.17, y = 0.095}, {x = -0.2, y = 0.095}},',
            '      {[0] = "F", type = "p", d = 1, f = 0.8, {x = 0.17, y = 0.015}, '
            '{x = 0.2, y = 0.015}, {x = 0.2, y = 0.095}, {x = 0.17, y = 0.095}}},',
            '    {[0] = "B", id = 101, type = "d", x = 0.85, y = 0.55,'])
        self.assertEqual(lines[10:17], [
            '    {[0] = "J", id = 2000, type = "r", body1 = 100, body2 = 101,',
            '      {[0] = "A1", x = -0.15, y = -0.065},',
            '      {[0] = "A2", x = 0, y = 0}},',
            '    {[0] = "B", id = 102, type = "d", x = 1.15, y = 0.55,',
            '      {[0] = "F", type = "c", d = 2, f = 0.8, {[0] = "R", 0.05}}},',
            '    {[0] = "J", id = 2001, type = "r", body1 = 100, body2 = 102,',
            '      {[0] = "A1", x = 0.15, y = -0.065},'])

    def test_on_a_slope_both_wheels_touch_the_track_and_the_joints_meet_at_their_centres(self):
        world = World("c")
        slope = -0.3
        cart(world, 100, (0, 0), angle=slope, wheels=(7, 8))
        text = world.text("test")
        for wheel, x in ((7, -0.15), (8, 0.15)):
            with self.subTest(wheel=wheel):
                # The wheel's centre stands one radius off the track line through (0, 0).
                cx = x * math.cos(slope) - 0.05 * math.sin(slope)
                cy = x * math.sin(slope) + 0.05 * math.cos(slope)
                self.assertIn('    {[0] = "B", id = %d, type = "d", x = %s, y = %s, a = -0.3,'
                              % (wheel, num(cx), num(cy)), text)

    def test_a_cart_without_room_for_its_wheels_is_refused(self):
        cases = [
            (dict(wheel=0), "c.ser: body 100: a cart 0.4 wide with walls 0.08 high, 0.03 thick "
                            "and wheels of radius 0 needs all four above 0"),
            (dict(width=0.3, wheel=0.1), "c.ser: body 100: a cart 0.3 wide has no room for two "
                                         "wheels of radius 0.1"),
            (dict(wheels=(100, 101)), "c.ser: body 100 of the level is already taken by the "
                                      "level"),
        ]
        for bad, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(WorldError) as caught:
                    cart(World("c"), 100, (0, 0), **bad)
                self.assertEqual(str(caught.exception), message)
