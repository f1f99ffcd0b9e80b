#!/usr/bin/env python3
"""Prints the benchmarks' figures as one table: each figure, its goal and whether it holds.

Reads the JSON files that the benchmark programs write. A figure is the median of the repeated
runs when the program repeated its runs, else the single run's value.
"""

import json
import sys

FRAME_MS = 1000 / 60

# (figure, benchmark, counter, comparison, goal, unit). A figure without a goal is printed for
# reading (the GL driver's own allocations: a software driver makes them for every draw). Draw
# calls are printed with the frame benchmark itself.
FIGURES = [
    ("kit step over a bare Box2D step", "BM_KitStepAgainstBox2D", "kit/box2d", "<=", 1.05, "x"),
    ("kit and bare worlds apart after warm-up", "BM_KitStepAgainstBox2D", "apart_m", "<=", 0,
     "m"),
    # The game's time per step beyond its own world's physics step (Box2D's timing of it): a bare
    # copy of the world, whose machines stand still, is no measure of a moving level's physics.
    ("game's own code per step, level 1", "BM_GameOverLevel1", "code_ms", "<=", 0.1, "ms"),
    ("game's own code per step, busy level", "BM_GameOverBusyLevel", "code_ms", "<=", 0.1, "ms"),
    ("level-1 frame, game thread CPU", "BM_LevelFrame_1", "cpu_ms", "<=", FRAME_MS / 4, "ms"),
    ("level-1 frame, C++ allocations", "BM_LevelFrame_1", "allocs/frame", "<=", 0, ""),
    ("level-1 frame, C allocations outside the GL driver", "BM_LevelFrame_1", "c_allocs/frame",
     "<=", 0, ""),
    ("level-1 frame, C allocations of the GL driver", "BM_LevelFrame_1", "gl_c_allocs/frame",
     None, None, ""),
    ("cold level change, title to level 1", "BM_LevelChange", "cold_ms", "<=", FRAME_MS, "ms"),
    ("warm level change, title to level 1", "BM_LevelChange", "warm_ms", "<=", FRAME_MS, "ms"),
    ("start-up to the first title frame", "BM_StartupToFirstTitleFrame", "wall_ms", None, None,
     "ms"),
    ("start-up, opening the window and its GL context", "BM_StartupToFirstTitleFrame",
     "window_ms", None, None, "ms"),
    ("start-up beyond the window and the splash's design", "BM_StartupToFirstTitleFrame",
     "beyond_design_ms", "<=", 200, "ms"),
    ("start-up loading phase", "BM_StartupToFirstTitleFrame", "loading_ms", "<=", 200, "ms"),
]


# Every other level's frame against level 1's, timed side by side in one run (the median of its
# rounds' ratios): the same game thread CPU, within the noise of a shared machine.
LEVEL_RATIOS = "BM_LevelFramesAgainstLevel1"
LEVEL_FRAME_GOAL = 1.1


def level_rows(runs):
    """(figure, ratio) of every level's frame CPU over level 1's: the numbered levels in order,
    then the scenes held to level 1's cost (the pinball table)."""
    run = runs.get(LEVEL_RATIOS)
    if run is None or run.get("error_occurred"):
        return []
    names = [key[:-2] for key in run if key.endswith("/1") and isinstance(run[key], (int, float))]
    names.sort(key=lambda name: (0, int(name), "") if name.isdigit() else (1, 0, name))
    return [(f"{'level-' if name.isdigit() else ''}{name} frame CPU over level 1's",
             run[name + "/1"]) for name in names]


def runs_by_name(paths):
    """The run of each benchmark: its median aggregate when there is one."""
    runs = {}
    for path in paths:
        with open(path) as f:
            for run in json.load(f).get("benchmarks", []):
                # "BM_Name/iterations:600" and the like: the figures name the function.
                name = run.get("run_name", run["name"]).split("/")[0]
                if run.get("run_type") == "aggregate":
                    if run.get("aggregate_name") == "median":
                        runs[name] = run
                elif name not in runs or runs[name].get("run_type") != "aggregate":
                    runs[name] = run
    return runs


def holds(value, comparison, goal):
    return value <= goal if comparison == "<=" else value >= goal


def main(paths):
    runs = runs_by_name(paths)
    rows = [("figure", "value", "goal", "holds")]
    for figure, bench, counter, comparison, goal, unit in FIGURES:
        run = runs.get(bench)
        goal_text = "-" if goal is None else f"{comparison} {goal:.4g} {unit}".strip()
        if run is None or counter not in run or run.get("error_occurred"):
            rows.append((figure, "not measured", goal_text, "-"))
            continue
        value = run[counter]
        verdict = "-" if goal is None else "yes" if holds(value, comparison, goal) else "NO"
        rows.append((figure, f"{value:.3f} {unit}".strip(), goal_text, verdict))
    for figure, ratio in level_rows(runs):
        rows.append((figure, f"{ratio:.3f} x", f"<= {LEVEL_FRAME_GOAL:.4g} x",
                     "yes" if ratio <= LEVEL_FRAME_GOAL else "NO"))
    widths = [max(len(row[i]) for row in rows) for i in range(4)]
    for i, row in enumerate(rows):
        print("  ".join(cell.ljust(widths[j]) for j, cell in enumerate(row)).rstrip())
        if i == 0:
            print("  ".join("-" * w for w in widths))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
