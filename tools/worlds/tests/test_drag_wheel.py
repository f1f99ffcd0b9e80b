import re
import unittest

from kit.errors import WorldError
from kit.parts.drag_wheel import drag_wheel
from kit.world import World


def lines(world):
    return world.text("test").splitlines()


class DragWheel(unittest.TestCase):
    def test_a_wheel_with_a_crank_turns_on_a_braked_hidden_joint_inside_its_hit_disc(self):
        world = World("d", bodies=[13, 17])
        self.assertEqual(drag_wheel(world, 13, (0.4, -0.2), 0.3, arm=0.36, hitmask=17), 2000)
        written = lines(world)
        self.assertEqual(written[5:9], [
            '    {[0] = "B", id = 13, type = "d", x = 0.4, y = -0.2,',
            '      {[0] = "F", type = "c", d = 1, f = 0.5, {[0] = "R", 0.3}},',
            '      {[0] = "F", type = "p", d = 1, f = 0.5, {x = 0, y = -0.03}, {x = 0.36, y = -0.03}, '
            '{x = 0.36, y = 0.03}, {x = 0, y = 0.03}},',
            '      {[0] = "F", type = "c", d = 1, f = 0.5, {[0] = "R", 0.06}, '
            '{[0] = "LP", x = 0.36, y = 0}},'])
        self.assertEqual(written[9], '      {[0] = "AD", 3}},')
        brake = re.search(r'"MT", t = ([\d.]+), s = 0, e = true', "\n".join(written))
        self.assertGreater(float(brake.group(1)), 0, "the crank's weight is held")
        self.assertIn('    {[0] = "B", id = 17, type = "s", x = 0.4, y = -0.2,', written)
        self.assertIn('      {[0] = "F", type = "c", s = true, m = 0, {[0] = "R", 0.525}}},',
                      written)

    def test_a_balanced_wheel_needs_no_brake_and_a_level_s_joint_and_brake_are_kept(self):
        world = World("d", bodies=[5])
        drag_wheel(world, 5, (0, 0), 0.2)
        self.assertIn('      {[0] = "MT", t = 0, s = 0, e = false}},', lines(world))
        world = World("d", bodies=[5], joints=[9])
        drag_wheel(world, 5, (0, 0), 0, arm=0.3, jid=9, brake=2)
        self.assertIn('    {[0] = "J", id = 9, type = "r", body1 = 2000, body2 = 5,', lines(world))
        self.assertIn('      {[0] = "MT", t = 2, s = 0, e = true}},', lines(world))

    def test_bad_drag_wheels_are_refused_naming_the_file_and_body(self):
        cases = [(dict(radius=0), "d.ser: body 5: a drag wheel needs a positive radius or crank "
                                  "arm, not 0 and 0"),
                 (dict(radius=0.2, arm=0.3, knob=0), "d.ser: body 5: a crank's knob 0 and arm "
                                                     "thickness 0.05 must be positive"),
                 (dict(radius=0.2, brake=-1), "d.ser: body 5: a drag wheel's brake -1 cannot be "
                                              "negative"),
                 (dict(radius=0.2, hitmask=7, hit_radius=0),
                  "d.ser: body 7: a hit area's radius 0 must be positive")]
        for more, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(WorldError) as caught:
                    drag_wheel(World("d"), 5, (0, 0), **more)
                self.assertEqual(str(caught.exception), message)


if __name__ == "__main__":
    unittest.main()
