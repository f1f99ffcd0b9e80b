import math
import unittest

from kit.errors import WorldError
from kit.fixtures import Circle
from kit.parts.gear import gear, mesh, rack, speed_ratio, train
from kit.parts.slider import slider
from kit.world import World


def lines(world):
    return world.text("test").splitlines()


def tip(fixtures):
    return max(math.hypot(*p) for f in fixtures if not isinstance(f, Circle) for p in f.points)


class Gear(unittest.TestCase):
    def test_a_toothed_gear_turns_about_a_hidden_anchor_with_teeth_round_its_pitch_circle(self):
        world = World("g", bodies=[10])
        g = gear(world, 10, (0.4, -0.2), 0.2, teeth=8, motor=(50, 2, True))
        self.assertEqual((g.bid, g.jid), (10, 2000))
        disc, teeth = g.fixtures[0], g.fixtures[1:]
        self.assertEqual(len(teeth), 8)
        self.assertAlmostEqual(disc.radius, 0.2 - g.height / 2)
        self.assertAlmostEqual(tip(teeth), 0.2 + g.height / 2, delta=0.002)
        self.assertEqual(lines(world)[4],
                         '    {[0] = "B", id = 2000, type = "s", x = 0.4, y = -0.2},')
        self.assertEqual(lines(world)[-6:-2], [
            '    {[0] = "J", id = 2000, type = "r", body1 = 2000, body2 = 10,',
            '      {[0] = "A1", x = 0, y = 0},',
            '      {[0] = "A2", x = 0, y = 0},',
            '      {[0] = "MT", t = 50, s = 2, e = true}},'])

    def test_a_gear_on_a_given_body_uses_the_level_s_joint(self):
        world = World("g", bodies=[3, 10], joints=[6])
        world.body(3, "dynamic", 0, 0, [Circle(0.1)])
        gear(world, 10, (0.5, 0), 0.1, on=3, hub=(0.5, 0), jid=6)
        self.assertEqual(world.ids.missing("body") + world.ids.missing("joint"), [])
        self.assertIn('    {[0] = "J", id = 6, type = "r", body1 = 3, body2 = 10,', lines(world))
        self.assertIn('      {[0] = "A1", x = 0.5, y = 0},', lines(world))

    def test_a_train_places_each_gear_at_meshing_distance_and_links_it_smaller_gear_first(self):
        world = World("g", bodies=[10, 22, 31])
        first = gear(world, 10, (0, 0), 0.3, teeth=15)
        gears = train(world, first, [(22, 0.1, 5), (31, 0.2, 10)], [0, 0])
        self.assertEqual([g.bid for g in gears], [10, 22, 31])
        for (x, y), want in zip([g.at for g in gears], [(0, 0), (0.4, 0), (0.7, 0)]):
            self.assertAlmostEqual(x, want[0])
            self.assertAlmostEqual(y, want[1])
        written = lines(world)
        links = [written[k:k + 4] for k, line in enumerate(written) if 'type = "g"' in line]
        self.assertEqual(links, [
            ['    {[0] = "J", id = 2002, type = "g", body1 = 22, body2 = 10,',
             '      {[0] = "J1", 2001},', '      {[0] = "J2", 2000},',
             '      {[0] = "RO", 3}},'],
            ['    {[0] = "J", id = 2004, type = "g", body1 = 22, body2 = 31,',
             '      {[0] = "J1", 2001},', '      {[0] = "J2", 2003},',
             '      {[0] = "RO", 2}},']])
        self.assertAlmostEqual(speed_ratio(gears), 1.5)
        self.assertAlmostEqual(speed_ratio(gears[:2]), -3)

    def test_a_rack_joins_the_gear_to_the_slider_s_prismatic_joint_at_a_radian_per_radius(self):
        for clockwise, ratio in [(True, "5"), (False, "-5")]:
            with self.subTest(clockwise=clockwise):
                world = World("g", bodies=[1, 8, 9])
                world.body(1, "static")
                rail = slider(world, 8, 1, (0, 0), (0.3, 0.05), (1, 0), (-0.4, 0.4))
                g = gear(world, 9, (0, 0.25), 0.2)
                link = rack(world, g, 8, rail, clockwise=clockwise)
                written = lines(world)
                at = written.index(f'    {{[0] = "J", id = {link}, type = "g", body1 = 9, body2 = 8,')
                self.assertEqual(written[at + 1:at + 4], [
                    f'      {{[0] = "J1", {g.jid}}},', f'      {{[0] = "J2", {rail}}},',
                    f'      {{[0] = "RO", {ratio}}}}},'])

    def test_bad_gears_and_trains_are_refused_naming_the_file_and_body(self):
        def toothed(world):
            return gear(world, 10, (0, 0), 0.3, teeth=15)

        cases = [
            (lambda w: gear(w, 10, (0, 0), 0), "g.ser: body 10: a gear's radius 0 must be positive"),
            (lambda w: gear(w, 10, (0, 0), 0.2, teeth=2),
             "g.ser: body 10: a gear has no teeth or at least 3, not 2"),
            (lambda w: gear(w, 10, (0, 0), 0.2, teeth=8, height=0.2),
             "g.ser: body 10: a gear's tooth height 0.2 must be above 0 and below its radius 0.2"),
            (lambda w: train(w, toothed(w), [(22, 0.2, 5)], [0]),
             "g.ser: body 22: gear 22 cannot mesh with gear 10: tooth pitch 0.2513 against "
             "0.1257"),
            (lambda w: train(w, toothed(w), [(22, 0.2, 0)], [0]),
             "g.ser: body 22: gear 22 cannot mesh with gear 10: only one of them has teeth"),
            (lambda w: train(w, toothed(w), [(22, 0.1, 5), (31, 0.2, 10)], [0, -math.pi / 2]),
             "g.ser: body 31: gear 31 runs into gear 10, which it is not joined to"),
            (lambda w: rack(w, toothed(w), 10, 2000),
             "g.ser: body 10: gear 10 runs on a rack only along a prismatic joint, not joint 2000"),
            (lambda w: train(w, toothed(w), [(22, 0.1, 5)], []),
             "g.ser: body 10: a train of 1 gears after the first needs 1 directions, not 0"),
        ]
        for build, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(WorldError) as caught:
                    build(World("g"))
                self.assertEqual(str(caught.exception), message)

    def test_the_mesh_names_the_gear_in_its_own_frame_in_a_box_round_the_teeth(self):
        g = gear(World("g"), 10, (0.3, -0.2), 0.2, teeth=6, height=0.05)
        self.assertEqual(mesh("g.ser", g),
                         "-- Gear 10, drawn from its fixtures.\n"
                         'return {world = "g.ser", bodies = {10}, frame = true, '
                         "box = {0.45, 0.45}, origin = {0, 0}}\n")

if __name__ == "__main__":
    unittest.main()
