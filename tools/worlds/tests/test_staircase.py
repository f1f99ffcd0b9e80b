import unittest

from kit.parts.staircase import Staircase
from kit.world import World


def stairs(**changes):
    keys = dict(foot=(-1.6, -0.6), steps=[16, 20], wheels=[(7, 13)], wheel_y=-1.25, floor=-1.5)
    keys.update(changes)
    return Staircase(**keys)


class StaircaseTest(unittest.TestCase):
    def test_each_wheel_drives_two_steps(self):
        with self.assertRaisesRegex(ValueError, "3 moving steps needs 1.5 crank wheels, not 1"):
            stairs(steps=[16, 20, 24])

    def test_a_moving_step_drops_under_the_step_before_it_and_rises_over_the_one_after(self):
        s = stairs()
        before = s.foot[1] - s.fall           # the foot step's right end
        after = s.foot[1] + s.rise            # the next fixed step's left end
        low, high = s.step_at(1, True)[1], s.step_at(1, False)[1]
        # A moving step stands by its middle; its left end is half its fall higher.
        self.assertAlmostEqual(low + s.fall / 2, before - s.margin)
        self.assertAlmostEqual(high + s.fall / 2, after + s.margin)
        self.assertAlmostEqual(s.top()[1], s.foot[1] + 2 * s.rise - s.fall)

    def test_the_first_step_of_a_pair_starts_low_and_its_partner_high(self):
        world = World("s", bodies=[7, 16, 20], joints=[13])
        s = stairs()
        s.build(world)
        text = world.text("test")
        for bid, (x, y) in ((16, s.step_at(1, True)), (20, s.step_at(2, False))):
            self.assertIn(f'id = {bid}, type = "d", x = {x:g}, y = {y:.4f}'.rstrip("0"), text)


if __name__ == "__main__":
    unittest.main()
