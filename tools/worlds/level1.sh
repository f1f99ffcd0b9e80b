#!/bin/sh
# Level 1's world file; run from the repository root. Its meshes are drawn from the world file's
# fixtures by the mesh maker at build time.
set -e
python3 tools/worlds/level1.py data/lvl/ser/1.ser
