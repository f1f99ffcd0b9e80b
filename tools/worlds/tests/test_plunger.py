import re
import unittest

from kit.errors import WorldError
from kit.parts.plunger import plunger
from kit.world import World

BODY = re.compile(r'\{\[0\] = "B", id = (\d+),')
JOINT = re.compile(r'\{\[0\] = "J", id = (\d+),')
LONG_ARMS = {116, 117, 118, 119, 121, 122, 124, 125}


def built_bodies(world):
    return {int(m) for m in BODY.findall(world.text("test"))}


class Plunger(unittest.TestCase):
    def test_takes_the_head_base_and_arm_ids_and_hidden_joints(self):
        cases = [
            (dict(n=1), 100, 101, LONG_ARMS),
            (dict(n=2, base=11), 200, 211, {a + 100 for a in LONG_ARMS}),
            (dict(n=3, long=False), 300, 301, {316, 317, 318, 319, 324, 325}),
        ]
        for args, head, base, arms in cases:
            with self.subTest(args=args):
                w = World("test")
                self.assertEqual(plunger(w, x=0, base_y=-1.35, head_y=-0.81, travel=0.3, **args),
                                 head)
                self.assertEqual(built_bodies(w), {head, base} | arms)
                joints = {int(j) for j in JOINT.findall(w.text("test"))}
                self.assertTrue(all(j >= 2000 for j in joints), joints)

    def test_the_head_rides_the_given_prismatic_joint_within_the_travel(self):
        w = World("test")
        plunger(w, 1, 0, -1.35, -0.81, 0.3, joint=1)
        text = w.text("test")
        self.assertIn('{[0] = "J", id = 1, type = "p", body1 = 101, body2 = 100', text)
        self.assertIn('{[0] = "LT", l = -0.3, u = 0, e = true}', text)

    def test_refuses_what_it_cannot_build(self):
        cases = [
            (dict(n=4), "N must be 1, 2 or 3"),
            (dict(base=2), "the base is N\\*100\\+1 or N\\*100\\+11"),
            (dict(travel=0), "travel 0 must be above 0"),
            (dict(head_y=0), "the arms cannot span"),
            (dict(travel=0.52), "travel 0.52 folds the arms flat"),
        ]
        for override, message in cases:
            with self.subTest(override=override):
                args = dict(n=1, x=0, base_y=-1.35, head_y=-0.81, travel=0.3) | override
                with self.assertRaisesRegex(WorldError, "plunger .*: " + message):
                    plunger(World("test"), **args)

    def test_the_collision_filter_reaches_the_base_and_the_head_only(self):
        w = World("test")
        plunger(w, 1, 0, -1.35, -0.81, 0.3, long=False, fields=dict(category=2, mask=12))
        text = w.text("test")
        filtered = [line for line in text.splitlines() if "c = 2, m = 12" in line]
        self.assertEqual(len(filtered), 2, "the base's and the head's fixtures")
        self.assertNotIn("c = 2", text.split("id = 116")[1], "the arms keep colliding with nothing")

    def test_an_id_taken_by_the_level_is_refused(self):
        w = World("test")
        w.body(117, "static", 0, 0)
        with self.assertRaisesRegex(WorldError, "117"):
            plunger(w, 1, 0, -1.35, -0.81, 0.3)


if __name__ == "__main__":
    unittest.main()
