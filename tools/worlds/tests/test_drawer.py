import re
import unittest

from kit.errors import WorldError
from kit.parts.drawer import bracket_pieces, drawer
from kit.world import World


class Drawer(unittest.TestCase):
    def test_the_bracket_leaves_the_held_body_room_and_a_way_out_below(self):
        world = World("d", bodies=[25, 11, 41])
        self.assertEqual(drawer(world, 25, (0.4, 0.6), 0.1, held=(11, 0.08), hitmask=41), 25)
        written = world.text("test").splitlines()
        self.assertIn('    {[0] = "B", id = 11, type = "d", x = 0.4, y = 0.6,', written)
        self.assertIn('      {[0] = "F", type = "c", d = 1, f = 0.4, {[0] = "R", 0.08}}},', written)
        self.assertIn('    {[0] = "B", id = 25, type = "s", x = 0.4, y = 0.6,', written)
        self.assertTrue(any('type = "p", s = true, m = 0' in line for line in written))

    def test_nothing_of_the_bracket_stands_in_the_way_of_a_held_body_falling_out(self):
        world = World("d")
        drawer(world, 25, (0, 0), 0.1)
        bracket = _polygons(world.text("test"))
        self.assertEqual(len(bracket), 3)
        for piece in bracket:
            xs = [x for x, _ in piece]
            ys = [y for _, y in piece]
            beside = min(xs) >= 0.1 or max(xs) <= -0.1
            above = min(ys) >= 0.1
            self.assertTrue(beside or above, piece)
            self.assertGreaterEqual(min(abs(x) for x in xs) if beside else min(ys), 0.1 + 0.005)

    def test_the_tap_disc_covers_the_slot_and_collides_with_nothing(self):
        world = World("d")
        drawer(world, 25, (0, 0), 0.1, touch=True)
        written = world.text("test")
        self.assertIn('{[0] = "F", type = "c", s = true, m = 0, {[0] = "R", 0.135}}', written)
        self.assertEqual(len(_polygons(written)), 3)

    def test_the_pieces_for_drawing_are_the_bracket_that_collides(self):
        world = World("d")
        drawer(world, 25, (0, 0), 0.1, wall=0.02)
        pieces = [[(round(x, 6), round(y, 6)) for x, y in p.points]
                  for p in bracket_pieces(0.1, 0.02)]
        written = [[(round(x, 6), round(y, 6)) for x, y in p] for p in _polygons(world.text("t"))]
        self.assertEqual(pieces, written)

    def test_bad_drawers_are_refused_naming_the_file_and_body(self):
        cases = [(dict(radius=0), "d.ser: body 25: a drawer's radius 0 must be positive"),
                 (dict(radius=0.1, wall=0), "d.ser: body 25: a drawer's wall 0 must be positive"),
                 (dict(radius=0.1, held=(11, 0.2)), "d.ser: body 11: the drawer's orb radius 0.2 "
                                                    "must be above 0 and at most the slot's 0.1")]
        for more, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(WorldError) as caught:
                    drawer(World("d"), 25, (0, 0), **more)
                self.assertEqual(str(caught.exception), message)


def _polygons(text):
    """The points of every polygon fixture written."""
    return [[(float(x), float(y)) for x, y in re.findall(r"x = (-?[\d.]+), y = (-?[\d.]+)", line)]
            for line in text.splitlines() if 'type = "p"' in line]


if __name__ == "__main__":
    unittest.main()
