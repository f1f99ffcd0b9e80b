import os
import unittest
from pathlib import Path

import generate
from kit.errors import WorldError

WORLDS = Path(__file__).resolve().parents[1]
ROOT = WORLDS.parents[1]
SCRIPTS = sorted((WORLDS / "levels").glob("*.py"))


def output_folder(name):
    base = Path(os.environ.get("MARBELLOW_TEST_OUTPUT", ROOT / "build" / "tmp" / "worlds_kit"))
    folder = base / name
    folder.mkdir(parents=True, exist_ok=True)
    return folder


class Generators(unittest.TestCase):
    def test_every_script_writes_its_world_file_the_same_every_time(self):
        first, second = output_folder("first"), output_folder("second")
        for script in SCRIPTS:
            with self.subTest(script=script.name):
                a = generate.generate(script, first)[0]
                b = generate.generate(script, second)[0]
                self.assertEqual(a.name, script.stem + ".ser")
                self.assertEqual(a.read_text(), b.read_text())
                self.assertIn(f"-- Written by tools/worlds/levels/{script.name}:",
                              a.read_text())

    def test_committed_meshes_equal_what_the_scripts_write(self):
        meshes = output_folder("meshes")
        for script in SCRIPTS:
            for path in generate.generate(script, output_folder("worlds"), meshes)[1:]:
                name = path.relative_to(meshes).as_posix()
                with self.subTest(mesh=name):
                    committed = ROOT / "data" / "meshes" / name
                    self.assertEqual(path.read_text(), committed.read_text(),
                                     f"data/meshes/{name} differs from what {script.name} "
                                     f"writes: run tools/worlds/generate.py "
                                     f"tools/worlds/levels/{script.name} <folder> --meshes "
                                     "data/meshes")

    def test_a_script_must_build_the_world_it_is_named_after(self):
        script = output_folder("scripts") / "2.py"
        script.write_text("from kit.world import World\n\n\ndef world():\n"
                          "    return World('3')\n")
        with self.assertRaisesRegex(WorldError, "2.py builds the world 3.ser, not 2.ser"):
            generate.generate(script, output_folder("worlds"))
