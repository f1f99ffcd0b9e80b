import unittest

from kit.errors import WorldError
from kit.parts.flipper import flipper
from kit.world import World


def grounded(name="f"):
    world = World(name, bodies=[1, 6])
    world.body(1, "static")
    return world


class Flipper(unittest.TestCase):
    def test_the_bar_and_its_hidden_motored_joint_are_written(self):
        world = grounded()
        jid = flipper(world, 6, 1, (-1, -0.5), -0.6, (-0.5, 0.5), speed=4, torque=80)
        self.assertEqual(jid, 2000, "the joint's id comes from the hidden pool")
        self.assertEqual(world.ids.owners["body"][6], "the level")
        self.assertEqual(world.ids.owners["joint"][2000], "flipper 6")
        self.assertEqual(world.text("test").splitlines()[5:14], [
            '    {[0] = "B", id = 6, type = "d", x = -1, y = -0.5,',
            '      {[0] = "F", type = "p", d = 1, {x = 0, y = 0.06}, {x = -0.6, y = 0.03}, '
            '{x = -0.6, y = -0.03}, {x = 0, y = -0.06}}},',
            '    {[0] = "J", id = 2000, type = "r", body1 = 1, body2 = 6,',
            '      {[0] = "A1", x = -1, y = -0.5},',
            '      {[0] = "A2", x = 0, y = 0},',
            '      {[0] = "MT", t = 80, s = 4, e = true},',
            '      {[0] = "LT", l = -0.5, u = 0.5, e = true}},',
            '  },',
            '}'])

    def test_further_fixture_fields_reach_the_bar(self):
        world = grounded()
        flipper(world, 6, 1, (-1, -0.5), 0.6, (-0.5, 0.5), speed=4, fields=dict(category=2))
        self.assertIn('{[0] = "F", type = "p", d = 1, c = 2,', world.text("test"))

    def test_a_flipper_that_cannot_swing_or_rest_is_refused_naming_the_body(self):
        cases = [
            (dict(length=0), "f.ser: body 6: a flipper needs a length other than 0"),
            (dict(speed=0), "f.ser: body 6: a flipper's motor speed of 0 gives it no rest limit"),
            (dict(torque=0), "f.ser: body 6: a flipper's motor torque 0 must be above 0"),
            (dict(tip=0.08), "f.ser: body 6: a flipper's tip half-width 0.08 must be above 0 "
                             "and at most its root half-width 0.06"),
            (dict(limits=(0, 0.5)), "f.ser: body 6: a flipper's limits 0 and 0.5 must hold its "
                                    "drawn angle 0 strictly between them"),
            (dict(ground=3), "f.ser: joint 2000: body1 names body 3, which is not written "
                             "before it"),
        ]
        for bad, message in cases:
            with self.subTest(message=message):
                args = dict(ground=1, pivot=(0, 0), length=0.6, limits=(-0.5, 0.5), speed=-4)
                args.update(bad)
                with self.assertRaises(WorldError) as caught:
                    flipper(grounded(), 6, **args)
                self.assertEqual(str(caught.exception), message)

    def test_a_body_id_taken_before_is_refused(self):
        world = grounded()
        world.body(6, "dynamic")
        with self.assertRaises(WorldError) as caught:
            flipper(world, 6, 1, (0, 0), 0.6, (-0.5, 0.5), speed=-4)
        self.assertEqual(str(caught.exception),
                         "f.ser: body 6 of the level is already taken by the level")
