import math
import unittest

from kit.errors import WorldError
from kit.fixtures import Polygon
from kit.parts.crank import Platform, crank
from kit.shapes import box
from kit.world import World


class Crank(unittest.TestCase):
    def test_each_platform_slides_on_a_hidden_joint_and_hangs_on_a_rod_from_its_pin(self):
        world = World("c", bodies=[7, 16], joints=[13])
        slides = crank(world, 13, 7, (0, -0.5), 0.2, [Platform(16, (0.8, -0.5), phase=0)],
                       speed=1.5)
        self.assertEqual(slides, [2000])
        lines = world.text("test").splitlines()
        joints = [line.strip() for line in lines if '"J"' in line]
        self.assertEqual(joints, [
            '{[0] = "J", id = 13, type = "r", body1 = 2000, body2 = 7,',
            '{[0] = "J", id = 2000, type = "p", body1 = 2001, body2 = 16,',
            '{[0] = "J", id = 2001, type = "r", body1 = 7, body2 = 2002,',
            '{[0] = "J", id = 2002, type = "r", body1 = 2002, body2 = 16,'])
        text = "\n".join(lines)
        self.assertIn('{[0] = "MT", t = 100, s = 1.5, e = true}', text)
        # The rod's middle halfway from the pin (0.2, -0.5) to the platform.
        self.assertIn('{[0] = "B", id = 2002, type = "d", x = 0.5, y = -0.5,', text)
        self.assertIn('{[0] = "A1", x = 0.2, y = 0},\n      {[0] = "A2", x = -0.3, y = 0}', text)

    def test_a_pin_half_a_turn_on_starts_on_the_far_side(self):
        world = World("c", bodies=[7, 20], joints=[13])
        crank(world, 13, 7, (0, 0), 0.2, [Platform(20, (0, 0.9), axis=(0, 1), phase=math.pi)],
              speed=1, angle=math.pi / 2)
        # Turned a quarter and half a turn on: the pin stands at (0, -0.2), the rod 1.1 long.
        self.assertIn('{[0] = "B", id = 2002, type = "d", x = 0, y = 0.35,',
                      world.text("test").replace("x = -0,", "x = 0,"))

    def test_a_hidden_crank_joint_and_a_platform_of_its_own_fixtures(self):
        world = World("c", bodies=[7, 16])
        step = [Polygon(box(0, -0.2, 0.1, 0.2), density=2)]
        crank(world, None, 7, (0, 0), 0.2, [Platform(16, (0, 0.9), axis=(0, 1),
                                                      phase=-math.pi / 2, fixtures=step)], speed=1)
        self.assertEqual(world.ids.owners["joint"][2000], "the crank")
        text = world.text("test")
        self.assertIn('{[0] = "J", id = 2000, type = "r", body1 = 2000, body2 = 7,', text)
        self.assertIn('{[0] = "B", id = 16, type = "d", x = 0, y = 0.9,\n'
                      '      {[0] = "F", type = "p", d = 2, {x = -0.1, y = -0.4}', text)

    def test_bad_linkages_are_refused_naming_the_file_and_body(self):
        cases = [
            (0, Platform(16, (1, 0)), "c.ser: body 7: a crank's pin radius 0 must be above 0"),
            (0.2, Platform(16, (1, 0), axis=(1, 1)),
             "c.ser: body 16: a platform's axis (1, 1) must be 1 long"),
            (0.2, Platform(16, (0.5, 0)),
             "c.ser: body 16: a rod 0.3 long would lock on a pin 0.2 from the crank's centre"),
        ]
        for radius, platform, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(WorldError) as caught:
                    crank(World("c"), 13, 7, (0, 0), radius, [platform], speed=1)
                self.assertEqual(str(caught.exception), message)


if __name__ == "__main__":
    unittest.main()
