import unittest

from kit.errors import WorldError
from kit.fixtures import Circle
from kit.ids import POOL_START, IdRegistry
from kit.world import World


class Registry(unittest.TestCase):
    def test_an_id_taken_twice_is_refused_naming_both_owners(self):
        world = World("7", bodies=[55])
        world.body(55, "dynamic", fixtures=[Circle(0.1)])
        with self.assertRaisesRegex(WorldError, "7.ser: body 55 of the plunger is already taken "
                                                "by the level"):
            world.body(55, "static", owner="the plunger")

    def test_bodies_and_joints_have_their_own_ids(self):
        world = World("7")
        world.body(3, "static")
        world.body(4, "dynamic", fixtures=[Circle(0.1)])
        world.revolute(3, 3, 4, (0, 0), (0, 0))
        with self.assertRaisesRegex(WorldError, "joint 3 of the level is already taken"):
            world.revolute(3, 3, 4, (0, 0), (0, 0))

    def test_hidden_ids_skip_named_and_taken_ids(self):
        ids = IdRegistry(bodies=[POOL_START, POOL_START + 2], joints=[POOL_START + 1])
        ids.claim("body", POOL_START + 1, "the level")
        bodies = [ids.hidden("body", "a scissor") for _ in range(3)]
        joints = [ids.hidden("joint", "a scissor") for _ in range(2)]
        self.assertEqual(bodies, [POOL_START + 3, POOL_START + 4, POOL_START + 5])
        self.assertEqual(joints, [POOL_START, POOL_START + 2])
        with self.assertRaisesRegex(WorldError, f"body {POOL_START + 4} of the level is already "
                                                "taken by a scissor"):
            ids.claim("body", POOL_START + 4, "the level")

    def test_a_hidden_body_is_built_by_the_part_that_asked_for_it(self):
        world = World("7")
        pin = world.hidden_body("a plunger")
        world.body(pin, "dynamic", fixtures=[Circle(0.01)], owner="a plunger")
        with self.assertRaisesRegex(WorldError, f"body {pin} of the level is already taken by a "
                                                "plunger"):
            world.body(pin, "dynamic")

    def test_every_named_id_must_be_built_before_the_file_is_written(self):
        world = World("7", bodies=[55, 1001, 12], joints=[2])
        world.body(12, "static")
        with self.assertRaisesRegex(WorldError, "7.ser: the level names body 55, 1001, which the "
                                                "world does not build"):
            world.text("test")
        world.body(55, "dynamic", fixtures=[Circle(0.1)])
        world.body(1001, "static")
        with self.assertRaisesRegex(WorldError, "names joint 2, which"):
            world.text("test")
