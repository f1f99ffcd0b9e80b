import math
import re
import unittest

from kit.errors import WorldError
from kit.parts.ground import Support, ground
from kit.parts.reveal import reveal
from kit.parts.sensor import sensor
from kit.world import World

VERTEX = re.compile(r"\{x = ([-\d.]+), y = ([-\d.]+)\}")


def body_lines(world, bid):
    """The lines of one body's entry in the written file."""
    lines = world.text("test").splitlines()
    head = f'    {{[0] = "B", id = {bid},'
    start = next(i for i, line in enumerate(lines) if line.startswith(head))
    end = next(i for i in range(start, len(lines)) if lines[i].endswith("},") and
               lines[i].count("}") > lines[i].count("{"))
    return lines[start:end + 1]


def inside(point, outline):
    """True when the point lies in the counter-clockwise convex outline or on its edge."""
    return all((b[0] - a[0]) * (point[1] - a[1]) - (b[1] - a[1]) * (point[0] - a[0]) >= -1e-12
               for a, b in zip(outline, outline[1:] + outline[:1]))


class Sensor(unittest.TestCase):
    def test_a_sensor_is_a_static_body_with_one_sensor_box(self):
        world = World("s")
        sensor(world, 25, (-0.9, 0.48), (0.06, 0.14), angle=0.5)
        self.assertEqual(body_lines(world, 25), [
            '    {[0] = "B", id = 25, type = "s", x = -0.9, y = 0.48, a = 0.5,',
            '      {[0] = "F", type = "p", s = true, {x = -0.06, y = -0.14}, '
            '{x = 0.06, y = -0.14}, {x = 0.06, y = 0.14}, {x = -0.06, y = 0.14}}},'])


class Ground(unittest.TestCase):
    def test_every_support_stands_on_the_floor_under_its_top(self):
        world = World("g")
        ground(world, 1, -1.3, [Support(-2.1, -1.35 + 1.0), Support(0.75, 1.1, width=0.1)],
               friction=0.6)
        lines = body_lines(world, 1)
        self.assertEqual(lines[1], '      {[0] = "F", type = "p", f = 0.6, {x = -3, y = -2.5}, '
                                   '{x = 3, y = -2.5}, {x = 3, y = -1.3}, {x = -3, y = -1.3}},')
        self.assertEqual(lines[2:], [
            '      {[0] = "F", type = "p", f = 0.6, {x = -2.13, y = -1.3}, {x = -2.07, y = -1.3}, '
            '{x = -2.07, y = -0.35}, {x = -2.13, y = -0.35}},',
            '      {[0] = "F", type = "p", f = 0.6, {x = 0.7, y = -1.3}, {x = 0.8, y = -1.3}, '
            '{x = 0.8, y = 1.1}, {x = 0.7, y = 1.1}}},'])

    def test_a_support_that_cannot_stand_is_refused_naming_the_body(self):
        cases = [(Support(0, -1.4), "g.ser: body 1: support 2 at x = 0 has its top -1.4 at or "
                                    "below the floor -1.3"),
                 (Support(2.99, 0), "g.ser: body 1: support 2 at x = 2.99 stands beyond the "
                                    "floor from -3.0 to 3.0")]
        for bad, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(WorldError) as caught:
                    ground(World("g"), 1, -1.3, [Support(0, 0), bad])
                self.assertEqual(str(caught.exception), message)


class Reveal(unittest.TestCase):
    def test_the_polygon_covers_every_route_point_and_collides_with_nothing(self):
        route = [(0.2, 0.5), (1.0, 0.4), (1.6, 0.9), (1.0, 0.7), (0.6, 1.2), (0.3, 0.9),
                 (0.8, 0.8)]
        world = World("r")
        self.assertEqual(reveal(world, route), 1001)
        lines = body_lines(world, 1001)
        self.assertEqual(len(lines), 2, "exactly one fixture")
        self.assertIn('type = "p", m = 0,', lines[1])
        points = [(float(x), float(y)) for x, y in VERTEX.findall(lines[1])]
        self.assertLessEqual(len(points), 8)
        for p in route:
            self.assertTrue(inside(p, points), p)
        self.assertNotIn((0.8, 0.8), points)
        self.assertNotIn((1.0, 0.7), points)

    def test_a_route_no_single_polygon_can_cover_is_refused(self):
        circle = [(math.cos(2 * math.pi * i / 9), math.sin(2 * math.pi * i / 9))
                  for i in range(9)]
        cases = [(circle, "r.ser: body 1002: the reveal polygon over the route needs 9 vertices"),
                 ([(0, 0), (1, 1), (2, 2)], "r.ser: body 1002: fixture 1: a polygon needs 3 to 8 "
                                            "vertices, not 2")]
        for route, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(WorldError) as caught:
                    reveal(World("r"), route, bid=1002)
                self.assertIn(message, str(caught.exception))
