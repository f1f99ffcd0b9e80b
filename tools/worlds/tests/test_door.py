import unittest

from kit.errors import WorldError
from kit.parts.door import door
from kit.world import World


def grounded(bodies=(1, 41)):
    world = World("d", bodies=bodies)
    world.body(1, "static")
    return world


class Door(unittest.TestCase):
    def test_the_motor_turns_the_leaf_back_towards_its_closed_angle_on_either_side(self):
        for opens_to, motor, limits in [
                (1.5, '{[0] = "MT", t = 50, s = -1, e = true}',
                 '{[0] = "LT", l = 0, u = 1.5, e = true}'),
                (-1.2, '{[0] = "MT", t = 50, s = 1, e = true}',
                 '{[0] = "LT", l = -1.2, u = 0, e = true}')]:
            with self.subTest(opens_to=opens_to):
                world = grounded()
                self.assertEqual(door(world, 41, 1, (0, 0.5), 0.8, opens_to), 2000)
                lines = world.text("test").splitlines()
                self.assertEqual(lines[5:7], [
                    '    {[0] = "B", id = 41, type = "d", x = 0, y = 0.5,',
                    '      {[0] = "F", type = "p", d = 1, {x = -0.04, y = -0.8}, '
                    '{x = 0.04, y = -0.8}, {x = 0.04, y = 0}, {x = -0.04, y = 0}}},'])
                self.assertEqual(lines[7:12], [
                    '    {[0] = "J", id = 2000, type = "r", body1 = 1, body2 = 41,',
                    '      {[0] = "A1", x = 0, y = 0.5},',
                    '      {[0] = "A2", x = 0, y = 0},',
                    '      ' + motor + ',',
                    '      ' + limits + '},'])

    def test_the_wheel_is_a_static_disc_with_a_spoke_that_collides_with_nothing(self):
        world = grounded(bodies=(1, 41, 36))
        door(world, 41, 1, (0, 0.5), 0.8, 1.5, wheel=(36, (0.8, 0.8), 0.16))
        self.assertEqual(world.ids.missing("body"), [])
        self.assertIn('    {[0] = "B", id = 36, type = "s", x = 0.8, y = 0.8,\n'
                      '      {[0] = "F", type = "c", m = 0, {[0] = "R", 0.16}},\n'
                      '      {[0] = "F", type = "p", m = 0, {x = 0, y = -0.02}, '
                      '{x = 0.16, y = -0.02}, {x = 0.16, y = 0.02}, {x = 0, y = 0.02}}},',
                      world.text("test"))

    def test_a_door_that_cannot_open_or_shut_is_refused_naming_the_body(self):
        cases = [
            (dict(length=0), "d.ser: body 41: a door's length 0 must be above 0"),
            (dict(half_width=-0.1), "d.ser: body 41: a door's half-width -0.1 must be above 0"),
            (dict(opens_to=0), "d.ser: body 41: a door that opens to angle 0 cannot open"),
            (dict(speed=-1), "d.ser: body 41: a door's closing speed -1 must be above 0: a door "
                             "its motor cannot turn shut reopens each time it closes"),
            (dict(torque=0), "d.ser: body 41: a door's motor torque 0 must be above 0"),
            (dict(wheel=(41, (1, 1), 0.1)), "d.ser: body 41 of the level is already taken by "
                                            "the level"),
            (dict(wheel=(36, (1, 1), 0)), "d.ser: body 36: fixture 1: a circle's radius must "
                                          "be above 0, not 0"),
        ]
        for bad, message in cases:
            with self.subTest(message=message):
                args = dict(ground=1, hinge=(0, 0.5), length=0.8, opens_to=1.5)
                args.update(bad)
                with self.assertRaises(WorldError) as caught:
                    door(grounded(), 41, **args)
                self.assertEqual(str(caught.exception), message)
