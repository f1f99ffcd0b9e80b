import unittest

from kit.errors import WorldError
from kit.parts.fan import fan
from kit.world import World


class Fan(unittest.TestCase):
    def test_the_fan_turns_on_the_named_joint_about_a_hidden_anchor_with_its_motor_on(self):
        world = World("f", bodies=[1], joints=[2])
        self.assertEqual(fan(world, 2, 1, (-0.4, 0.3), radius=0.6, speed=2, hub=0.1,
                             width=0.2), 2)
        self.assertEqual(world.text("test").splitlines()[4:14], [
            '    {[0] = "B", id = 2000, type = "s", x = -0.4, y = 0.3},',
            '    {[0] = "B", id = 1, type = "d", x = -0.4, y = 0.3,',
            '      {[0] = "F", type = "p", d = 1, {x = 0.07, y = -0.05}, {x = 0.4, y = -0.1}, '
            '{x = 0.6, y = 0}, {x = 0.4, y = 0.1}, {x = 0.07, y = 0.05}},',
            '      {[0] = "F", type = "p", d = 1, {x = 0.0083, y = 0.0856}, '
            '{x = -0.1134, y = 0.3964}, {x = -0.3, y = 0.5196}, {x = -0.2866, y = 0.2964}, '
            '{x = -0.0783, y = 0.0356}},',
            '      {[0] = "F", type = "p", d = 1, {x = -0.0783, y = -0.0356}, '
            '{x = -0.2866, y = -0.2964}, {x = -0.3, y = -0.5196}, {x = -0.1134, y = -0.3964}, '
            '{x = 0.0083, y = -0.0856}},',
            '      {[0] = "F", type = "c", d = 1, {[0] = "R", 0.1}}},',
            '    {[0] = "J", id = 2, type = "r", body1 = 2000, body2 = 1,',
            '      {[0] = "A1", x = 0, y = 0},',
            '      {[0] = "A2", x = 0, y = 0},',
            '      {[0] = "MT", t = 50, s = 2, e = true}},'])

    def test_blades_are_spread_evenly_and_a_decorative_fan_collides_with_nothing(self):
        world = World("f")
        self.assertEqual(fan(world, None, 24, (0, 0), radius=0.5, speed=-1, blades=4,
                             decor=True), 2000)
        lines = [line for line in world.text("test").splitlines() if '"F"' in line]
        self.assertEqual(len(lines), 5)
        for line in lines:
            self.assertIn("c = 2, m = 0", line)
        tips = [line.split("{x = ")[3].split("}")[0] for line in lines[:4]]
        self.assertEqual(tips, ["0.5, y = 0", "0, y = 0.5", "-0.5, y = 0", "0, y = -0.5"])

    def test_bad_fans_are_refused_naming_the_file_and_ids(self):
        cases = [(dict(hub=0.5), "f.ser: body 1: a fan's hub 0.5 must lie inside its radius 0.5"),
                 (dict(width=0), "f.ser: body 1: a fan's blade width 0 must be above 0"),
                 (dict(blades=1), "f.ser: body 1: a fan needs at least two blades, not 1"),
                 (dict(torque=0), "f.ser: body 1: a fan's motor torque 0 must be above 0")]
        for more, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(WorldError) as caught:
                    fan(World("f"), 2, 1, (0, 0), radius=0.5, speed=1, **more)
                self.assertEqual(str(caught.exception), message)


if __name__ == "__main__":
    unittest.main()
