import unittest

from kit.errors import WorldError
from kit.parts.bumper import bumper
from kit.world import World


class Bumper(unittest.TestCase):
    def test_a_bumper_is_a_springy_disc_and_a_column_one_body_of_discs(self):
        world = World("u")
        bumper(world, 59, (0.8, 0.3), 0.12)
        bumper(world, 3, (-1, 0.6), 0.2, restitution=1.2, column=[(0, -1), (0, -0.5)],
               kind="dynamic")
        self.assertEqual(world.text("test").splitlines()[4:9], [
            '    {[0] = "B", id = 59, type = "s", x = 0.8, y = 0.3,',
            '      {[0] = "F", type = "c", d = 1, f = 0.1, r = 1, {[0] = "R", 0.12}}},',
            '    {[0] = "B", id = 3, type = "d", x = -1, y = 0.6,',
            '      {[0] = "F", type = "c", d = 1, f = 0.1, r = 1.2, {[0] = "R", 0.2}, '
            '{[0] = "LP", x = 0, y = -1}},',
            '      {[0] = "F", type = "c", d = 1, f = 0.1, r = 1.2, {[0] = "R", 0.2}, '
            '{[0] = "LP", x = 0, y = -0.5}}},'])

    def test_further_fixture_fields_reach_every_disc(self):
        world = World("u")
        bumper(world, 3, (0, 0), 0.1, column=[(0, 0), (0, 1)], fields=dict(category=2, mask=4))
        self.assertEqual(world.text("test").count("c = 2, m = 4"), 2)

    def test_a_bumper_that_cannot_bounce_or_has_no_disc_is_refused(self):
        cases = [
            (dict(restitution=0), "u.ser: body 59: a bumper's restitution 0 must be above 0, "
                                  "or it is a plain post"),
            (dict(column=[]), "u.ser: body 59: a bumper needs at least one disc"),
            (dict(radius=-0.1), "u.ser: body 59: fixture 1: a circle's radius must be above 0, "
                                "not -0.1"),
        ]
        for bad, message in cases:
            with self.subTest(message=message):
                args = dict(at=(0, 0), radius=0.12)
                args.update(bad)
                with self.assertRaises(WorldError) as caught:
                    bumper(World("u"), 59, **args)
                self.assertEqual(str(caught.exception), message)
