import math
import re
import unittest

from kit import shapes
from kit.errors import WorldError
from kit.parts.drag_wheel import drag_wheel
from kit.world import World


def lines(world):
    return world.text("test").splitlines()


def centre_of_mass(lines, bid):
    """The centre of mass of the body's written fixtures, in its frame."""
    inside, mass, mx, my = False, 0, 0, 0
    for line in lines:
        if '"B"' in line:
            inside = f"id = {bid}," in line
        if not inside or '"F"' not in line:
            continue
        if 'type = "c"' in line:
            r = float(re.search(r'"R", ([\d.]+)', line).group(1))
            at = re.search(r'"LP", x = (-?[\d.]+), y = (-?[\d.]+)', line)
            x, y = (float(at.group(1)), float(at.group(2))) if at else (0, 0)
            m = math.pi * r * r
        else:
            points = [(float(x), float(y))
                      for x, y in re.findall(r"x = (-?[\d.]+), y = (-?[\d.]+)", line)]
            m = abs(shapes.signed_area(points))
            x, y = (sum(p[0] for p in points) / len(points), sum(p[1] for p in points) / len(points))
        mass, mx, my = mass + m, mx + m * x, my + m * y
    return mx / mass, my / mass


class DragWheel(unittest.TestCase):
    def test_a_wheel_with_a_crank_turns_on_a_hidden_damped_joint_inside_its_hit_disc(self):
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
        self.assertIn('      {[0] = "AD", 8}},', written)
        self.assertIn('    {[0] = "J", id = 2000, type = "r", body1 = 2000, body2 = 13,', written)
        self.assertIn('      {[0] = "MT", t = 0, s = 0, e = false}},', written)
        self.assertIn('    {[0] = "B", id = 17, type = "s", x = 0.4, y = -0.2,', written)
        self.assertIn('      {[0] = "F", type = "c", s = true, m = 0, {[0] = "R", 0.525}}},',
                      written)

    def test_the_crank_s_weight_sits_on_its_pivot_whatever_its_shape(self):
        cases = [dict(radius=0.3, arm=0.36), dict(radius=0, arm=0.4, knob=0.06, thickness=0.05),
                 dict(radius=0.1, arm=0.5, knob=0.02)]
        for more in cases:
            with self.subTest(**more):
                world = World("d", bodies=[5])
                drag_wheel(world, 5, (1, 1), **more)
                x, y = centre_of_mass(lines(world), 5)
                self.assertAlmostEqual(x, 0, delta=2e-4)
                self.assertAlmostEqual(y, 0, delta=2e-4)

    def test_a_level_s_joint_and_brake_are_kept(self):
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
