import unittest

from kit.errors import WorldError
from kit.parts.pulse_rotor import pulse_rotor
from kit.world import World


class PulseRotor(unittest.TestCase):
    def test_the_rotor_turns_on_the_named_joint_about_a_hidden_anchor_with_the_motor_off(self):
        world = World("p", bodies=[31], joints=[7])
        self.assertEqual(pulse_rotor(world, 7, 31, (0.4, -0.2), arm=0.3, arms=1), 7)
        self.assertEqual(world.text("test").splitlines()[4:11], [
            '    {[0] = "B", id = 2000, type = "s", x = 0.4, y = -0.2},',
            '    {[0] = "B", id = 31, type = "d", x = 0.4, y = -0.2,',
            '      {[0] = "F", type = "p", d = 2, {x = -0.3, y = -0.03}, {x = 0.3, y = -0.03}, '
            '{x = 0.3, y = 0.03}, {x = -0.3, y = 0.03}}},',
            '    {[0] = "J", id = 7, type = "r", body1 = 2000, body2 = 31,',
            '      {[0] = "A1", x = 0, y = 0},',
            '      {[0] = "A2", x = 0, y = 0},',
            '      {[0] = "MT", t = 0, s = 0, e = false}},'])

    def test_bad_rotors_are_refused_naming_the_file_and_ids(self):
        cases = [(dict(arm=0), "p.ser: body 31: rotor arm 0 by 0 must have a positive length and "
                               "thickness"),
                 (dict(arm=0.3, arms=0), "p.ser: body 31: a rotor needs at least one bar, not 0")]
        for more, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(WorldError) as caught:
                    pulse_rotor(World("p"), 7, 31, (0, 0), **more)
                self.assertEqual(str(caught.exception), message)
        world = World("p")
        pulse_rotor(world, 7, 31, (0, 0), arm=0.3)
        with self.assertRaises(WorldError) as caught:
            pulse_rotor(world, 7, 32, (1, 0), arm=0.3)
        self.assertIn("joint 7 of the level is already taken", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
