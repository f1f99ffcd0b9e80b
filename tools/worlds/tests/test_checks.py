import math
import unittest

from kit.errors import WorldError
from kit.fixtures import Chain, Circle, Edge, Polygon
from kit.shapes import box
from kit.world import World

SQUARE = box(0, 0, 0.5, 0.5)


def regular(count):
    """A regular polygon of `count` vertices on the unit circle."""
    turns = [2 * math.pi * i / count for i in range(count)]
    return [(math.cos(u), math.sin(u)) for u in turns]


def with_ground(build):
    def run():
        world = World("bad")
        world.body(1, "static", fixtures=[Polygon(SQUARE)])
        world.body(2, "dynamic", fixtures=[Circle(0.1)])
        build(world)
    return run


def bad_body(*fixtures, **settings):
    return with_ground(lambda w: w.body(7, "dynamic", fixtures=list(fixtures), **settings))


class Refusals(unittest.TestCase):
    def test_each_rule_refuses_naming_the_file_and_the_body_or_joint(self):
        cases = [
            (bad_body(Polygon(list(reversed(SQUARE)))), "bad.ser: body 7: fixture 1: the "
             "polygon runs clockwise"),
            (bad_body(Polygon(SQUARE), Polygon([(0, 0), (1, 0), (0.2, 0.2), (0, 1)])),
             "body 7: fixture 2: the polygon is not convex"),
            (bad_body(Polygon([(0, 0), (0.5, 0), (1, 0), (1, 1)])),
             "body 7: fixture 1: the polygon is not convex (or has three vertices in a line)"),
            (bad_body(Polygon(regular(9))),
             "body 7: fixture 1: a polygon needs 3 to 8 vertices, not 9"),
            (bad_body(Polygon([(0, 0), (1, 0)])), "body 7: fixture 1: a polygon needs 3 to 8"),
            (bad_body(Polygon([(0, 0), (1, 0), (1, 0.001), (0, 0.001)])),
             "body 7: fixture 1: polygon vertices 2 and 3 are closer than 0.0025 m"),
            (bad_body(Polygon([(0, 0), (0.003, 0), (0.003, 0.003)])),
             "body 7: fixture 1: the polygon's area is below"),
            (bad_body(Chain([(0, 0), (1, 0), (1.003, 0), (2, 0)])),
             "body 7: fixture 1: chain points 2 and 3 are closer than 0.005 m"),
            (bad_body(Chain([(0, 0), (1, 0), (0.002, 0)], loop=True)),
             "body 7: fixture 1: chain points 3 and 1 are closer than 0.005 m"),
            (bad_body(Chain([(0, 0), (1, 0)], loop=True)),
             "body 7: fixture 1: a loop chain needs at least 3 points"),
            (bad_body(Edge((0, 0), (0.001, 0))), "body 7: fixture 1: the edge is shorter"),
            (bad_body(Circle(0)), "body 7: fixture 1: a circle's radius must be above 0"),
            (bad_body(spin_rate=2), "body 7: unknown body setting: spin_rate"),
            (with_ground(lambda w: w.body(7, "moving")), "body 7: unknown body kind: moving"),
            (with_ground(lambda w: w.body(7.5, "static")), "bad.ser: body id 7.5 must be a whole"),
            (with_ground(lambda w: w.revolute(3, 1, 2, (0, 0), (0, 0), limits=(0.5, -0.5, True))),
             "bad.ser: joint 3: the lower limit 0.5 is above the upper limit -0.5"),
            (with_ground(lambda w: w.prismatic(4, 1, 2, (0, 0), (0, 0), axis=(0, 1),
                                               limits=(0, -0.3, True))),
             "joint 4: the lower limit 0 is above the upper limit -0.3"),
            (with_ground(lambda w: w.revolute(3, 1, 9, (0, 0), (0, 0))),
             "joint 3: body2 names body 9, which is not written before it"),
            (with_ground(lambda w: (w.weld(3, 1, 2, (0, 0), (0, 0)),
                                    w.revolute(4, 1, 2, (0, 0), (0, 0)),
                                    w.gear(5, 1, 2, 4, 3))),
             "joint 5: the gear names joint 3, a weld joint; a gear links only revolute and "
             "prismatic joints"),
            (with_ground(lambda w: (w.revolute(4, 1, 2, (0, 0), (0, 0)), w.gear(5, 1, 2, 4, 8))),
             "joint 5: the gear names joint 8, which is not written before it"),
        ]
        for build, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(WorldError) as caught:
                    build()
                self.assertIn(message, str(caught.exception))

    def test_a_misspelt_fixture_field_is_refused_naming_the_body(self):
        with self.assertRaisesRegex(WorldError, "body 7: fixture 1: unknown fixture field: "
                                                "fricton"):
            bad_body(Polygon(SQUARE, fricton=0.2))()

    def test_shapes_at_the_edges_of_the_rules_pass(self):
        world = World("fine")
        world.body(1, "static", fixtures=[
            Polygon(regular(8)),
            Polygon([(0, 0), (0.0026, 0), (0, 10)]),
            Chain([(0, 0), (0.005, 0)]),
            Edge((0, 0), (0.005, 0)),
        ])
        world.revolute(1, 1, 1, (0, 0), (0, 0), limits=(0.2, 0.2, True))
        self.assertIn("id = 1", world.text("test"))
