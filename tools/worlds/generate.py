#!/usr/bin/env python3
"""Runs one world script: writes its world file into WORLDS and, with --meshes, the mesh sources
it draws into that folder.

    generate.py SCRIPT WORLDS [--meshes FOLDER]

A world script in levels/ is named after its level ("1.py" writes "1.ser") and gives `world()`,
a kit World, and may give `meshes()`, mesh source texts by their path under the mesh folder.
"""

import argparse
import importlib.util
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from kit.errors import WorldError


def load(script):
    script = Path(script).resolve()
    spec = importlib.util.spec_from_file_location("world_script_" + script.stem, script)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def source_name(script):
    script = Path(script).resolve()
    try:
        return script.relative_to(HERE.parents[1]).as_posix()
    except ValueError:
        return script.name


def write_meshes(module, folder):
    written = []
    for name, text in module.meshes().items():
        path = Path(folder) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        written.append(path)
    return written


def generate(script, worlds, meshes=None):
    module = load(script)
    world = module.world()
    if world.name != Path(script).stem:
        raise WorldError(f"{source_name(script)} builds the world {world.file}, not "
                         f"{Path(script).stem}.ser")
    written = [world.write(worlds, source_name(script))]
    if meshes is not None and hasattr(module, "meshes"):
        written += write_meshes(module, meshes)
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("script")
    parser.add_argument("worlds")
    parser.add_argument("--meshes")
    args = parser.parse_args()
    try:
        generate(args.script, args.worlds, args.meshes)
    except WorldError as e:
        sys.exit(f"{source_name(args.script)}: {e}")


if __name__ == "__main__":
    main()
