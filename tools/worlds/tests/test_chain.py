import math
import unittest

from kit.errors import WorldError
from kit.parts.chain import hang, lamp_on_chain
from kit.world import World


def joints(world):
    """Each revolute joint's (id, body1, body2) in the written order."""
    return [(int(line.split("id = ")[1].split(",")[0]), int(line.split("body1 = ")[1].split(",")[0]),
             int(line.split("body2 = ")[1].split(",")[0]))
            for line in world.text("test").splitlines() if '"J"' in line]


class Chain(unittest.TestCase):
    def test_the_links_hang_from_a_hidden_anchor_on_hidden_joints_in_order(self):
        world = World("c", bodies=[62, 63, 64], joints=[1])
        end, chain_joints = hang(world, (0, 1.2), [62, 63, 64], 0.1)
        self.assertEqual(world.ids.missing("joint"), [1], "the level's own joint stays free")
        world.revolute(1, 62, 63, (0, 0), (0, 0))
        self.assertEqual((round(end[0], 9), round(end[1], 9)), (0, 0.9))
        self.assertEqual(joints(world), [(2000, 2000, 62), (2001, 62, 63), (2002, 63, 64),
                                         (1, 62, 63)])
        self.assertEqual(chain_joints, [2000, 2001, 2002])

    def test_a_lamp_on_a_chain_returns_its_links_and_lamp_for_the_light_to_ignore(self):
        world = World("c", bodies=[62, 63, 64])
        ignore = lamp_on_chain(world, (0, 1.2), [62, 63], 64, 0.12, 0.08, angle=-math.pi / 3)
        self.assertEqual(ignore, [62, 63, 64])
        self.assertEqual(joints(world)[-1], (2002, 63, 64))
        self.assertIn('{[0] = "F", type = "c", d = 2, g = -1, {[0] = "R", 0.08}}',
                      "\n".join(world.text("test").splitlines()))

    def test_bad_chains_are_refused_naming_the_file_and_body(self):
        cases = [(lambda w: hang(w, (0, 0), [], 0.1), "c.ser: a chain needs at least one link"),
                 (lambda w: hang(w, (0, 0), [5, 6], 0),
                  "c.ser: body 5: chain link 0 by 0 must have a positive length and width"),
                 (lambda w: hang(w, (0, 0), [5, 6, 5], 0.1),
                  "c.ser: body 5: a chain names one of its links twice"),
                 (lambda w: lamp_on_chain(w, (0, 0), [5], 7, 0.1, 0),
                  "c.ser: body 7: the lamp's radius 0 must be positive")]
        for build, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(WorldError) as caught:
                    build(World("c"))
                self.assertEqual(str(caught.exception), message)

    def test_a_link_another_part_took_is_refused(self):
        world = World("c")
        world.body(63, "static")
        with self.assertRaises(WorldError) as caught:
            hang(world, (0, 0), [62, 63], 0.1)
        self.assertIn("body 63 of the level is already taken", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
