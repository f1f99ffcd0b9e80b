import unittest

from kit.errors import WorldError
from kit.parts.slider import slider
from kit.world import World


def grounded():
    world = World("s", bodies=[1, 8])
    world.body(1, "static")
    return world


class Slider(unittest.TestCase):
    def test_the_block_and_its_hidden_limited_rail_are_written(self):
        world = grounded()
        self.assertEqual(slider(world, 8, 1, (-1, 0.4), (0.15, 0.08), (0, 1), (-0.2, 0.6)), 2000)
        self.assertEqual(world.ids.owners["joint"][2000], "slider 8")
        self.assertEqual(world.text("test").splitlines()[5:12], [
            '    {[0] = "B", id = 8, type = "d", x = -1, y = 0.4,',
            '      {[0] = "F", type = "p", d = 1, f = 0.4, {x = -0.15, y = -0.08}, '
            '{x = 0.15, y = -0.08}, {x = 0.15, y = 0.08}, {x = -0.15, y = 0.08}}},',
            '    {[0] = "J", id = 2000, type = "p", body1 = 1, body2 = 8,',
            '      {[0] = "A1", x = -1, y = 0.4},',
            '      {[0] = "A2", x = 0, y = 0},',
            '      {[0] = "LA", x = 0, y = 1},',
            '      {[0] = "LT", l = -0.2, u = 0.6, e = true}},'])

    def test_a_slider_without_a_unit_axis_or_room_to_move_is_refused(self):
        cases = [
            (dict(axis=(2, 0)), "s.ser: body 8: a slider's axis (2, 0) must be 1 long, not 2"),
            (dict(limits=(0.1, 0.6)), "s.ser: body 8: a slider's limits 0.1 and 0.6 must hold "
                                      "its start 0 and differ"),
            (dict(limits=(0, 0)), "s.ser: body 8: a slider's limits 0 and 0 must hold its start "
                                  "0 and differ"),
        ]
        for bad, message in cases:
            with self.subTest(message=message):
                args = dict(ground=1, centre=(0, 0), half_size=(0.1, 0.1), axis=(1, 0),
                            limits=(-0.5, 0.5))
                args.update(bad)
                with self.assertRaises(WorldError) as caught:
                    slider(grounded(), 8, **args)
                self.assertEqual(str(caught.exception), message)
