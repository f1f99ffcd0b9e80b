import math
import re
import unittest

from kit.errors import WorldError
from kit.parts.pen_arm import PenArm, pen_arm
from kit.world import World

ARM = PenArm(pen=11, gauge=2, upper=9, fore=10, gears=(3, 4, 5))
BODIES = [11, 2, 9, 10, 3, 4, 5]


def built(bend=1):
    world = World("p", gravity=(0, 0), bodies=BODIES)
    gauge = pen_arm(world, ARM, (3, -2), (0, 0), (3, 3), bend=bend)
    return world, gauge


def bodies(text):
    """Each body's id, position and angle, and the masks of its fixtures."""
    found = {}
    for entry in text.split('{[0] = "B"')[1:]:
        head = re.match(r', id = (\d+), type = "\w", x = ([-\d.e]+), y = ([-\d.e]+)'
                        r'(?:, a = ([-\d.e]+))?', entry)
        ident, x, y, a = head.groups()
        found[int(ident)] = (float(x), float(y), float(a or 0),
                             re.findall(r"m = (\d+)", entry.split('{[0] = "J"')[0]))
    return found


class PenArmPart(unittest.TestCase):
    def test_the_links_meet_at_the_elbow_and_reach_the_pen_from_the_mount(self):
        world, gauge = built()
        self.assertEqual(gauge, 2006)
        self.assertEqual(world.ids.owners["body"][2000], "the pen's arm")
        found = bodies(world.text("test"))
        self.assertEqual(found[2000][:3], (3, -2, 0), "the hidden mount at the shoulder")
        ends = []
        for link in (9, 10):
            x, y, a, _ = found[link]
            ends.append(((x - 1.5 * math.cos(a), y - 1.5 * math.sin(a)),
                         (x + 1.5 * math.cos(a), y + 1.5 * math.sin(a))))
        (shoulder, elbow), (elbow2, pen) = ends
        for got, want in ((shoulder, (3, -2)), (elbow, elbow2), (pen, (0, 0))):
            self.assertAlmostEqual(got[0], want[0], places=3)
            self.assertAlmostEqual(got[1], want[1], places=3)
        self.assertEqual(found[11][:2], (0, 0))
        self.assertEqual((found[3][:2], found[4][:2]), ((3, -2), tuple(round(v, 4)
                                                                      for v in elbow)))
        for ident, (_, _, _, masks) in found.items():
            self.assertTrue(all(m == "0" for m in masks), f"body {ident} collides")

    def test_bend_chooses_the_elbow_on_either_side_of_the_reach(self):
        sides = []
        for bend in (1, -1):
            x, y, _, _ = bodies(built(bend)[0].text("test"))[4]
            # The elbow's side of the line from the shoulder (3, -2) to the pen (0, 0).
            sides.append(math.copysign(1, (-3) * (y + 2) - 2 * (x - 3)))
        self.assertEqual(sides, [-1, 1])

    def test_a_rest_out_of_reach_is_refused_naming_the_pen(self):
        for rest, distance in (((-0.5, 0), "4.0311"), ((2.9, -1.9), "0.1414")):
            with self.subTest(rest=rest):
                with self.assertRaises(WorldError) as caught:
                    pen_arm(World("p", bodies=BODIES), ARM, (3, -2), rest, (2, 1.7))
                self.assertEqual(str(caught.exception), "p.ser: body 11: the pen's arm of 2 and "
                                 f"1.7 m cannot reach its rest {distance} m from the shoulder")
