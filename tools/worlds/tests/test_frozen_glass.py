import unittest

from kit.errors import WorldError
from kit.parts.frozen_glass import frozen_glass
from kit.shapes import box
from kit.world import World


class FrozenGlass(unittest.TestCase):
    def test_the_piece_is_written_active_and_dynamic_with_its_hit_mask_around_it(self):
        world = World("g", bodies=[22, 16])
        self.assertEqual(frozen_glass(world, 22, (0.3, 0.6), [box(0, 0, 0.15, 0.04)],
                                      angle=0.2, hitmask=(16, (0.25, 0.12))), 22)
        self.assertEqual(world.text("test").splitlines()[4:8], [
            '    {[0] = "B", id = 22, type = "d", x = 0.3, y = 0.6, a = 0.2,',
            '      {[0] = "F", type = "p", d = 1, f = 0.3, r = 0.1, {x = -0.15, y = -0.04}, '
            '{x = 0.15, y = -0.04}, {x = 0.15, y = 0.04}, {x = -0.15, y = 0.04}}},',
            '    {[0] = "B", id = 16, type = "s", x = 0.3, y = 0.6, a = 0.2,',
            '      {[0] = "F", type = "p", s = true, {x = -0.25, y = -0.12}, '
            '{x = 0.25, y = -0.12}, {x = 0.25, y = 0.12}, {x = -0.25, y = 0.12}}},'])

    def test_a_piece_without_a_sound_outline_is_refused_naming_it(self):
        cases = [
            ([], "g.ser: body 22: a frozen piece needs at least one outline"),
            ([[(0, 0), (0.2, 0.2), (0.2, 0)]], "g.ser: body 22: fixture 1: the polygon runs "
                                                "clockwise; its vertices must run "
                                                "counter-clockwise"),
        ]
        for outlines, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(WorldError) as caught:
                    frozen_glass(World("g"), 22, (0, 0), outlines)
                self.assertEqual(str(caught.exception), message)
