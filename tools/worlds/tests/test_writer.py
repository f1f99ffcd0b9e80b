import unittest

from kit.fixtures import Chain, Circle, Edge, Polygon
from kit.numbers import num
from kit.shapes import box
from kit.world import World


class NumberFormat(unittest.TestCase):
    def test_numbers_keep_four_decimals_without_trailing_zeros(self):
        cases = [(2, "2"), (2.0, "2"), (0.5, "0.5"), (-1.25, "-1.25"), (1 / 3, "0.3333"),
                 (-2 / 3, "-0.6667"), (0.99999, "1"), (-0.00004, "0"), (-0.0, "0"),
                 (1234.56789, "1234.5679"), (1e-5, "0"), (True, "true"), (False, "false")]
        for value, text in cases:
            with self.subTest(value=value):
                self.assertEqual(num(value), text)


class WorldText(unittest.TestCase):
    def test_a_body_fixture_and_joint_are_written_in_the_games_form(self):
        world = World("demo", gravity=(0, -9.8), bodies=[1, 2], joints=[3])
        world.body(1, "static", fixtures=[Polygon(box(0, 0, 1, 0.5), friction=0.2),
                                          Chain([(0, 0), (1, 0), (1, 1)], loop=True),
                                          Edge((0, 0), (0, 1), sensor=True)])
        world.body(2, "dynamic", 0.5, 1 / 3, [Circle(0.1, at=(0.2, 0), density=2, mask=0)],
                   angle=1.5, fixed_rotation=True, gravity_scale=0, velocity=(1, -2))
        world.revolute(3, 1, 2, (0.5, 1), (0, 0), motor=(40, -2.5, False),
                       limits=(-0.5, 0.25, True))
        world.prismatic(4, 1, 2, (0, 0), (0, 0), axis=(0, 1), motor=(10, 0.3, True),
                        limits=(-0.3, 0, True), collide=True)
        world.gear(5, 2, 2, 3, 4, ratio=-1)
        world.weld(6, 1, 2, (0.25, 0), (0, 0), angle=0.1)
        self.assertEqual(world.text("tools/worlds/levels/demo.py"), """\
-- Written by tools/worlds/levels/demo.py: edit the script, not this file.
return {
  {
    {[0] = "G", x = 0, y = -9.8},
    {[0] = "B", id = 1, type = "s", x = 0, y = 0,
      {[0] = "F", type = "p", f = 0.2, {x = -1, y = -0.5}, {x = 1, y = -0.5}, {x = 1, y = 0.5}, {x = -1, y = 0.5}},
      {[0] = "F", type = "h", l = true, {x = 0, y = 0}, {x = 1, y = 0}, {x = 1, y = 1}},
      {[0] = "F", type = "e", s = true, {[0] = "V1", x = 0, y = 0}, {[0] = "V2", x = 0, y = 1}}},
    {[0] = "B", id = 2, type = "d", x = 0.5, y = 0.3333, a = 1.5,
      {[0] = "F", type = "c", d = 2, m = 0, {[0] = "R", 0.1}, {[0] = "LP", x = 0.2, y = 0}},
      {[0] = "FR", true},
      {[0] = "GS", 0},
      {[0] = "LV", x = 1, y = -2}},
    {[0] = "J", id = 3, type = "r", body1 = 1, body2 = 2,
      {[0] = "A1", x = 0.5, y = 1},
      {[0] = "A2", x = 0, y = 0},
      {[0] = "MT", t = 40, s = -2.5, e = false},
      {[0] = "LT", l = -0.5, u = 0.25, e = true}},
    {[0] = "J", id = 4, type = "p", body1 = 1, body2 = 2, cc = true,
      {[0] = "A1", x = 0, y = 0},
      {[0] = "A2", x = 0, y = 0},
      {[0] = "LA", x = 0, y = 1},
      {[0] = "MT", f = 10, s = 0.3, e = true},
      {[0] = "LT", l = -0.3, u = 0, e = true}},
    {[0] = "J", id = 5, type = "g", body1 = 2, body2 = 2,
      {[0] = "J1", 3},
      {[0] = "J2", 4},
      {[0] = "RO", -1}},
    {[0] = "J", id = 6, type = "w", body1 = 1, body2 = 2,
      {[0] = "A1", x = 0.25, y = 0},
      {[0] = "A2", x = 0, y = 0},
      {[0] = "RA", 0.1}},
  },
}
""")

    def test_fields_given_to_a_shared_shape_leave_its_own_fields_alone(self):
        shape = Polygon(box(0, 0, 1, 1), friction=0.9)
        given = shape.with_fields(friction=0.1, restitution=0.5)
        self.assertEqual(given.fields, {"friction": 0.9, "restitution": 0.5})
        self.assertEqual(shape.fields, {"friction": 0.9})
