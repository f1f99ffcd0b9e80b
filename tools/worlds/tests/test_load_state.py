import unittest

from kit.errors import WorldError
from kit.fixtures import Circle, Polygon
from kit.parts.frozen_glass import frozen_glass
from kit.parts.load_state import inactive_at_load, static_at_load
from kit.shapes import box
from kit.world import World

SLAB = [box(0, 0, 0.2, 0.05)]


class InactiveAndStaticAtLoad(unittest.TestCase):
    def test_the_bodies_are_written_inactive_and_static(self):
        world = World("l")
        inactive_at_load(world, 62, "dynamic", 1, 0.5, [Circle(0.1)], bullet=True)
        static_at_load(world, 3, 0, 0.9, [Polygon(box(0, 0, 0.2, 0.1), density=2)], angle=0.5)
        self.assertEqual(world.text("test").splitlines()[4:10], [
            '    {[0] = "B", id = 62, type = "d", x = 1, y = 0.5,',
            '      {[0] = "F", type = "c", {[0] = "R", 0.1}},',
            '      {[0] = "IA", false},',
            '      {[0] = "IB", true}},',
            '    {[0] = "B", id = 3, type = "s", x = 0, y = 0.9, a = 0.5,',
            '      {[0] = "F", type = "p", d = 2, {x = -0.2, y = -0.1}, {x = 0.2, y = -0.1}, '
            '{x = 0.2, y = 0.1}, {x = -0.2, y = 0.1}}},'])

    def test_a_body_static_at_load_needs_a_mass_for_when_it_moves(self):
        for fixtures in ([], [Polygon(box(0, 0, 0.2, 0.1), density=0)]):
            with self.subTest(fixtures=len(fixtures)):
                with self.assertRaises(WorldError) as caught:
                    static_at_load(World("l"), 3, 0, 0, fixtures)
                self.assertEqual(str(caught.exception),
                                 "l.ser: body 3: a body static at load needs a fixture with a "
                                 "density above 0, for the mass it has once the level makes it "
                                 "dynamic")

    def test_pieces_that_wait_for_no_inactive_body_and_inactive_bodies_refuse_each_other(self):
        world = World("l")
        frozen_glass(world, 22, (0, 0), SLAB)
        with self.assertRaises(WorldError) as caught:
            inactive_at_load(world, 62, "dynamic", 0, 0, [Circle(0.1)])
        self.assertEqual(str(caught.exception),
                         "l.ser: body 62: an inactive body would keep the frozen piece 22, which "
                         "waits for no inactive body, from ever returning")
        for inactive in (lambda w: inactive_at_load(w, 62, "dynamic", 0, 0, [Circle(0.1)]),
                         lambda w: w.body(62, "dynamic", 0, 0, [Circle(0.1)], enabled=False)):
            with self.subTest(inactive=inactive):
                world = World("l")
                inactive(world)
                with self.assertRaises(WorldError) as caught:
                    frozen_glass(world, 22, (0, 0), SLAB)
                self.assertEqual(str(caught.exception),
                                 "l.ser: body 22: a frozen piece that waits for no inactive "
                                 "body would never return while body 62 starts inactive")

    def test_pieces_that_return_on_their_own_clock_live_beside_inactive_bodies(self):
        world = World("l")
        frozen_glass(world, 22, (0, 0), SLAB, reset=True)
        inactive_at_load(world, 62, "dynamic", 0, 0, [Circle(0.1)])
        frozen_glass(world, 23, (1, 0), SLAB, reset=True)
        world.body(63, "dynamic", enabled=True)
        self.assertEqual(world.ids.missing("body"), [])
