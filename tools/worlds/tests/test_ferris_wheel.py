import re
import unittest

from kit.errors import WorldError
from kit.parts.ferris_wheel import ferris_wheel
from kit.world import World

BODY = re.compile(r'\{\[0\] = "B", id = (\d+), type = "(\w)", x = ([-\d.e]+), y = ([-\d.e]+)')
JOINT = re.compile(r'\{\[0\] = "J", id = (\d+), type = "(\w)", body1 = (\d+), body2 = (\d+)')


def placed(world):
    text = world.text("test")
    bodies = {int(m[1]): (m[2], float(m[3]), float(m[4])) for m in BODY.finditer(text)}
    joints = [(int(m[1]), m[2], int(m[3]), int(m[4])) for m in JOINT.finditer(text)]
    return text, bodies, joints


class FerrisWheel(unittest.TestCase):
    def test_each_gondola_hangs_below_its_rim_point_from_a_hidden_pin_on_the_wheel(self):
        world = World("f", bodies=[31, 56, 32, 33, 34], joints=[2])
        pins = ferris_wheel(world, 2, 31, (1, 0.5), 1.0, [32, 33, 34], 56, slot=1, hanger=0.3,
                            motor=(50, 0.4, True))
        text, bodies, joints = placed(world)
        self.assertEqual(pins, [2000, 2001, 2002, 2003])
        # Four rim points a quarter turn apart; the hook at the first after the bottom.
        expected = {56: (2.0, 0.2), 32: (1.0, 1.2), 33: (0.0, 0.2), 34: (1.0, -0.8)}
        for gid, (x, y) in expected.items():
            with self.subTest(gondola=gid):
                kind, bx, by = bodies[gid]
                self.assertEqual(kind, "d")
                self.assertAlmostEqual(bx, x, places=6)
                self.assertAlmostEqual(by, y, places=6)
        self.assertEqual(bodies[2000], ("s", 1.0, 0.5))
        self.assertEqual(joints, [(2, "r", 2000, 31), (2000, "r", 31, 56), (2001, "r", 31, 32),
                                  (2002, "r", 31, 33), (2003, "r", 31, 34)])
        self.assertIn('{[0] = "MT", t = 50, s = 0.4, e = true}', text)
        self.assertEqual(world.ids.owners["joint"][2000], "the Ferris wheel")

    def test_only_the_hooks_cup_collides_and_it_passes_through_the_given_categories(self):
        world = World("f", bodies=[31, 56] + list(range(32, 55)), joints=[2])
        ferris_wheel(world, 2, 31, (0, 0), 0.85, range(32, 55), 56, through=2)
        text = world.text("test")
        solid = [line for line in text.splitlines()
                 if '"F"' in line and "m = 0," not in line and "m = 0}" not in line]
        self.assertEqual(len(solid), 3, "the cup's floor and its two walls")
        for line in solid:
            self.assertIn("m = 65533", line)

    def test_bad_wheels_are_refused_naming_the_file_and_body(self):
        cases = [
            (dict(radius=0), "f.ser: body 31: a wheel of radius 0 with gondolas hanging 0.3 m "
                             "must have both above 0"),
            (dict(hanger=-0.1), "f.ser: body 31: a wheel of radius 1 with gondolas hanging -0.1 m "
                                "must have both above 0"),
            (dict(slot=3), "f.ser: body 56: the hook's rim point 3 is not one of 0 to 2"),
            (dict(blocks=range(32, 61)), "f.ser: body 31: 30 gondolas 0.2091 m apart on a wheel "
                                         "of radius 1 would touch the hook"),
        ]
        for more, message in cases:
            with self.subTest(message=message):
                args = dict(radius=1, blocks=[32, 33], hook=56)
                args.update(more)
                with self.assertRaises(WorldError) as caught:
                    ferris_wheel(World("f"), 2, 31, (0, 0), **args)
                self.assertEqual(str(caught.exception), message)


if __name__ == "__main__":
    unittest.main()
