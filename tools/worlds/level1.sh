#!/bin/sh
# Level 1's world file and the meshes drawn from its fixtures; run from the repository root.
set -e
python3 tools/worlds/level1.py data/lvl/ser/1.ser
mesh() { python3 tools/worlds/worldmesh.py data/lvl/ser/1.ser "$@"; }
mesh data/meshes/fg/1.mesh --bodies 1
mesh data/meshes/lvl/1-prop.mesh --bodies 8 --frame --all --box 0.6 0.6 --origin 0 0
mesh data/meshes/lvl/1-arm-1.mesh --bodies 38 --frame --all --box 0.6 0.6 --origin 0.25 -0.25
mesh data/meshes/lvl/1-arm-2.mesh --bodies 29 --frame --all --box 0.3 0.1 --origin 0.11 0
mesh data/meshes/lvl/1-arm-3.mesh --bodies 31 --frame --all --box 0.3 0.1 --origin 0.11 0
