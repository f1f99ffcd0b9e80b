import math
import unittest

from kit.errors import WorldError
from kit.parts.conveyor import conveyor
from kit.parts.gear import gear
from kit.world import World

LINKS = [k for k in range(52, 69) if k != 55]


def four_gears(world):
    return [gear(world, 10, (-0.7, -0.5), 0.12, teeth=8), gear(world, 22, (0.7, -0.5), 0.12, teeth=8),
            gear(world, 31, (0.5, 0.3), 0.08, teeth=6), gear(world, 51, (-0.5, 0.3), 0.08, teeth=6)]


def link_ends(world, link, ids):
    """Each link's two joint points, from the position and angle written for it."""
    ends = {}
    for line in world.text("test").splitlines():
        if '"B"' in line and "a = " in line:
            ident = int(line.split("id = ")[1].split(",")[0])
            if ident in ids:
                x, y, a = (float(line.split(f"{k} = ")[1].split(",")[0].rstrip("}"))
                           for k in ("x", "y", "a"))
                dx, dy = link / 2 * math.cos(a), link / 2 * math.sin(a)
                ends[ident] = ((x - dx, y - dy), (x + dx, y + dy))
    return [ends[i] for i in ids]


def to_segment(p, a, b):
    ax, ay, bx, by = a[0] - p[0], a[1] - p[1], b[0] - p[0], b[1] - p[1]
    dx, dy = bx - ax, by - ay
    t = max(0, min(1, -(ax * dx + ay * dy) / (dx * dx + dy * dy)))
    return math.hypot(ax + t * dx, ay + t * dy)


class Conveyor(unittest.TestCase):
    def test_the_links_close_a_loop_of_one_length_whose_inner_faces_clear_every_gear(self):
        world = World("c", bodies=LINKS)
        gears = four_gears(world)
        link, joints = conveyor(world, gears, LINKS, width=0.03)
        self.assertEqual(len(joints), 16)
        ends = link_ends(world, link, LINKS)
        for k, (_, end) in enumerate(ends):
            start = ends[(k + 1) % len(ends)][0]
            self.assertLess(math.dist(end, start), 2e-4, f"link {LINKS[k]} and the next")
        # The chain sits on each gear: no link cuts into its outline, and the loop passes no wider
        # of it than a link's ends do when they stand on it.
        for g in gears:
            outline = g.radius + g.height / 2 + 0.015
            nearest = min(to_segment(g.at, a, b) for a, b in ends)
            self.assertGreater(nearest, outline - 2e-4, f"gear {g.bid}")
            self.assertLess(nearest, math.hypot(outline, link / 2) + 1e-3, f"gear {g.bid}")

    def test_the_last_link_joins_the_first_and_every_joint_is_hidden(self):
        world = World("c", bodies=LINKS)
        _, joints = conveyor(world, four_gears(world), LINKS)
        self.assertTrue(all(j >= 2000 for j in joints))
        self.assertIn(f'    {{[0] = "J", id = {joints[-1]}, type = "r", body1 = 68, body2 = 52,',
                      world.text("test").splitlines())

    def test_bad_conveyors_are_refused_naming_the_file_and_first_link(self):
        def gears(world, *centres):
            return [gear(world, 10 + k, c, 0.1) for k, c in enumerate(centres)]

        cases = [
            (lambda w: conveyor(w, gears(w, (0, 0)), LINKS),
             "c.ser: body 52: a conveyor runs round two to four gears, not 1"),
            (lambda w: conveyor(w, gears(w, (0, 0), (1, 0)), LINKS[:5]),
             "c.ser: body 52: a conveyor round 2 gears needs at least 6 links, not 5"),
            (lambda w: conveyor(w, gears(w, (0, 0), (1, 0)), [52, 53, 54, 56, 57, 52]),
             "c.ser: body 52: a conveyor names one of its links twice"),
            (lambda w: conveyor(w, gears(w, (0, 0), (0, 1), (1, 0)), LINKS),
             "c.ser: body 52: the conveyor's gears must go counter-clockwise round a convex loop"),
            (lambda w: conveyor(w, [gear(w, 10, (0, 0), 0.5), gear(w, 11, (0.1, 0), 0.1)], LINKS),
             "c.ser: body 52: one of the conveyor's gears lies inside the loop of another"),
            (lambda w: conveyor(w, gears(w, (0, 0), (1, 0)), LINKS, width=0.5),
             "c.ser: body 52: a conveyor link 0.2691 long cannot be 0.5 wide"),
        ]
        for build, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(WorldError) as caught:
                    build(World("c"))
                self.assertEqual(str(caught.exception), message)


if __name__ == "__main__":
    unittest.main()
