import re
import unittest

from kit.errors import WorldError
from kit.parts.bricks import brick_field
from kit.world import World

HEAD = re.compile(r'\{\[0\] = "B", id = (\d+), type = "(\w)", x = ([-\d.]+), y = ([-\d.]+),')


class BrickField(unittest.TestCase):
    def test_the_ids_are_laid_in_reading_order_as_static_bricks(self):
        world = World("b", bodies=[7, 9, 10, 11, 12])
        self.assertEqual(brick_field(world, [7, 9, 10, 11, 12], (-0.5, 0.8), 3, gap=(0.1, 0.05)),
                         [7, 9, 10, 11, 12])
        self.assertEqual(HEAD.findall(world.text("test")), [
            ("7", "s", "-0.5", "0.8"), ("9", "s", "-0.2", "0.8"), ("10", "s", "0.1", "0.8"),
            ("11", "s", "-0.5", "0.65"), ("12", "s", "-0.2", "0.65")])
        self.assertIn('    {[0] = "B", id = 12, type = "s", x = -0.2, y = 0.65,\n'
                      '      {[0] = "F", type = "p", d = 1, f = 0.3, {x = -0.1, y = -0.05}, '
                      '{x = 0.1, y = -0.05}, {x = 0.1, y = 0.05}, {x = -0.1, y = 0.05}}},',
                      world.text("test"))

    def test_a_field_that_cannot_be_laid_is_refused(self):
        cases = [
            (dict(ids=[]), "b.ser: body ?: a brick field needs at least one brick"),
            (dict(columns=0), "b.ser: body 7: a brick field needs at least one column, not 0"),
            (dict(gap=(0.02, -0.01)), "b.ser: body 7: the gap 0.02 by -0.01 between bricks "
                                      "must not be negative"),
            (dict(ids=[7, 9, 7]), "b.ser: body 7 of the level is already taken by the level"),
            (dict(size=(0.2, 0)), "b.ser: body 7: fixture 1: polygon vertices 2 and 3 are "
                                  "closer than 0.0025 m"),
        ]
        for bad, message in cases:
            with self.subTest(message=message):
                args = dict(ids=[7, 9], first=(0, 0), columns=2)
                args.update(bad)
                with self.assertRaises(WorldError) as caught:
                    brick_field(World("b"), **args)
                self.assertEqual(str(caught.exception), message)
