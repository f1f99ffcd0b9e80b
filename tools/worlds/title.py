#!/usr/bin/env python3
"""Writes the title scene's world file and the silhouette meshes of its machine.

One description of every fixture gives both the physics (data/lvl/ser/title.ser) and the
meshes drawn over it (data/meshes/lvl/title-*.mesh, data/meshes/fg/title.mesh), so what the
player sees is exactly what collides. Run from the repository root after changing a shape.
"""

from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

BALL_R = 0.15
PIVOT = (1.4, -0.05)   # the Start arm's pivot; the Resume side is its mirror image
ARM_BOX = (1.2, 0.3)   # arm mesh box, centred 0.2 m inwards of the pivot
SCALE_AT = (1.4, -0.675)
SCALE_BOX = (1.4, 1.35)  # wide enough for the button plate it draws
PLATE_AT = (1.6, -0.8)


def rounded_rect(cx, cy, w, h, c):
    """An octagon: a rectangle with its corners cut by c."""
    x0, x1, y0, y1 = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
    return [(x0 + c, y0), (x1 - c, y0), (x1, y0 + c), (x1, y1 - c),
            (x1 - c, y1), (x0 + c, y1), (x0, y1 - c), (x0, y0 + c)]


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def mirror(points):
    return [(-x, y) for x, y in reversed(points)]


# Fixtures in their body's frame: ("p", points) or ("c", x, y, r).
SCALE = [  # the stand: a foot, a column and the pivot's head
    ("p", [(-0.25, -0.675), (0.25, -0.675), (0.12, -0.6), (-0.12, -0.6)]),
    ("p", rect(-0.04, -0.6, 0.04, 0.56)),
    ("p", [(-0.1, 0.56), (0.1, 0.56), (0.05, 0.61), (-0.05, 0.61)]),
]
ARM = [  # the beam, the lip that keeps the ball from sliding outwards, the counterweight
    ("p", rect(-0.8, -0.025, 0.22, 0.025)),
    ("p", [(-0.42, 0.025), (-0.38, 0.025), (-0.38, 0.11), (-0.41, 0.11)]),
    ("c", 0.3, 0.0, 0.08),
]
GROUND = [
    ("p", rect(-3.0, -2.5, 3.0, -1.3)),
    ("p", [(0.25, -1.3), (1.25, -1.3), (1.25, -1.02)]),
    ("p", mirror([(0.25, -1.3), (1.25, -1.3), (1.25, -1.02)])),
    # the man's cliff at the left
    ("p", [(-3.0, -1.3), (-2.22, -1.3), (-2.12, -0.55), (-2.02, -0.1), (-2.08, 0.0),
           (-3.0, 0.0)]),
    # a low mound at the right, under the grass
    ("p", [(1.8, -1.3), (2.9, -1.3), (2.6, -1.24), (2.2, -1.21), (1.95, -1.25)]),
]
PLATE = [("p", rounded_rect(0, 0, 1.0, 0.28, 0.05))]


def world_entries():
    sx, sy = SCALE_AT
    px, py = PIVOT
    qx, qy = PLATE_AT
    ball = (px - 0.62, py + 0.025 + BALL_R)
    out = []

    def body(bid, kind, x, y, fixtures, extra="", **fixture_fields):
        out.append((bid, kind, x, y, fixtures, extra, fixture_fields))

    body(100, "s", 0, 0, GROUND, f=0.6, r=0.1)
    body(1, "s", sx, sy, SCALE, f=0.5)
    body(4, "s", -sx, sy, [mirror_fixture(f) for f in SCALE], f=0.5)
    body(2, "d", px, py, ARM, f=0.5, d=2)
    body(5, "d", -px, py, [mirror_fixture(f) for f in ARM], f=0.5, d=2)
    body(3, "s", qx, qy, PLATE, f=0.5)
    body(6, "s", -qx, qy, PLATE, f=0.5)
    body(20, "s", qx, qy, [])
    body(50, "s", -qx, qy, [])
    body(11, "s", 0, -1.2, [("p", rect(-0.25, -0.1, 0.25, 0.1))], s=True)
    fixed = '{[0] = "FR", true}, {[0] = "IB", true}'
    body(66, "d", ball[0], ball[1], [("c", 0, 0, BALL_R)], fixed, f=0.4, r=0.25)
    body(7, "d", -ball[0], ball[1], [("c", 0, 0, BALL_R)], fixed, f=0.4, r=0.25)
    return out, ball


def mirror_fixture(fixture):
    if fixture[0] == "c":
        return ("c", -fixture[1], fixture[2], fixture[3])
    return ("p", mirror(fixture[1]))


def num(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def fixture_text(fixture, fields):
    keys = "".join(f", {k} = {('true' if v is True else num(v))}" for k, v in fields.items())
    if fixture[0] == "c":
        _, x, y, r = fixture
        lp = f', {{[0] = "LP", x = {num(x)}, y = {num(y)}}}' if (x, y) != (0, 0) else ""
        return f'{{[0] = "F", type = "c"{keys}, {{[0] = "R", {num(r)}}}{lp}}}'
    points = ", ".join(f"{{x = {num(x)}, y = {num(y)}}}" for x, y in fixture[1])
    return f'{{[0] = "F", type = "p"{keys}, {points}}}'


def joint(jid, kind, b1, b2, a1, a2, rest):
    return (f'    {{[0] = "J", id = {jid}, type = "{kind}", body1 = {b1}, body2 = {b2},\n'
            f'      {{[0] = "A1", x = {num(a1[0])}, y = {num(a1[1])}}}, '
            f'{{[0] = "A2", x = {num(a2[0])}, y = {num(a2[1])}}}{rest}}},')


def write_world():
    bodies, ball = world_entries()
    sx, sy = SCALE_AT
    px, py = PIVOT
    head = (px - sx, py - sy)  # the pivot in the scale's frame
    lines = ["-- The title scene's machine; written by tools/worlds/title.py.", "return {", "  {",
             '    {[0] = "G", x = 0, y = -9.81},']
    for bid, kind, x, y, fixtures, extra, fields in bodies:
        items = [fixture_text(f, fields) for f in fixtures] + ([extra] if extra else [])
        inner = "".join(f",\n      {item}" for item in items)
        lines.append(f'    {{[0] = "B", id = {bid}, type = "{kind}", x = {num(x)}, y = {num(y)}'
                     f'{inner}}},')
    # Each arm's motor holds it against one limit; a drop reverses it towards the other.
    lines.append(joint(10, "r", 1, 2, head, (0, 0),
                       ',\n      {[0] = "MT", t = 20, s = -1.2, e = true}, '
                       '{[0] = "LT", l = 0, u = 0.5, e = true}'))
    lines.append(joint(2, "r", 4, 5, (-head[0], head[1]), (0, 0),
                       ',\n      {[0] = "MT", t = 20, s = 1.2, e = true}, '
                       '{[0] = "LT", l = -0.5, u = 0, e = true}'))
    held = (ball[0] - px, ball[1] - py)
    lines.append(joint(20, "w", 2, 66, held, (0, 0), ""))
    lines.append(joint(1, "w", 5, 7, (-held[0], held[1]), (0, 0), ""))
    lines += ["  },", "}", ""]
    (ROOT / "data/lvl/ser/title.ser").write_text("\n".join(lines))


def mesh_shape(fixture, ox, oy):
    """A fixture as a mesh shape, in millimetres of a box whose middle is (ox, oy)."""
    if fixture[0] == "c":
        _, x, y, r = fixture
        return f'{{"circle", x = {num((x - ox) * 1000)}, y = {num((y - oy) * 1000)}, r = {num(r * 1000)}}}'
    pts = ", ".join(f"{num((x - ox) * 1000)}, {num((y - oy) * 1000)}" for x, y in fixture[1])
    return f'{{"polygon", points = {{{pts}}}}}'


def write_mesh(name, comment, box, centre, fixtures, extra=()):
    w, h = box
    ox, oy = centre[0] - w / 2, centre[1] - h / 2
    shapes = [mesh_shape(f, ox, oy) for f in fixtures] + list(extra)
    text = (f"-- {comment} Written by tools/worlds/title.py from the machine's fixtures.\n"
            f"return {{\n  width = {num(w * 1000)}, height = {num(h * 1000)},\n" +
            "".join(f"  {s},\n" for s in shapes) + "}\n")
    path = ROOT / "data/meshes" / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def ball_mesh(name, comment, windows):
    r = BALL_R * 1000
    holes = ", ".join(windows)
    text = (f"-- {comment} Written by tools/worlds/title.py.\n"
            f"return {{\n  width = {num(2 * r)}, height = {num(2 * r)},\n"
            f'  {{"circle", x = {num(r)}, y = {num(r)}, r = {num(r)}, holes = {{{holes}}}}},\n}}\n')
    (ROOT / "data/meshes/lvl" / name).write_text(text)


def write_meshes():
    # The stand also draws its button's plate (a static body of its own), so that the plate lies
    # under the label the scene writes on it.
    qx, qy = PLATE_AT
    sx, sy = SCALE_AT
    plate = [("p", [(x + qx - sx, y + qy - sy) for x, y in PLATE[0][1]])]
    write_mesh("lvl/title-scale.mesh", "A stand of the title machine and its button plate.", SCALE_BOX,
               (0, 0), SCALE + plate)
    write_mesh("lvl/title-arm.mesh", "An arm of the title machine, its pivot 0.2 m right of the middle.",
               ARM_BOX, (-0.2, 0), ARM)
    write_mesh("fg/title.mesh", "The title scene's ground.", (6, 5), (0, 0), GROUND)
    r = BALL_R * 1000
    # The Start ball carries a play sign, the Resume ball two bars: both read at a glance.
    play = [f"{{{num(r - 38)}, {num(r - 52)}, {num(r + 55)}, {num(r)}, {num(r - 38)}, {num(r + 52)}}}"]
    bars = [f'{{"rect", x = {num(r - 52)}, y = {num(r - 50)}, w = 36, h = 100, r = 6}}',
            f'{{"rect", x = {num(r + 16)}, y = {num(r - 50)}, w = 36, h = 100, r = 6}}']
    ball_mesh("title-play.mesh", "The Start ball.", play)
    ball_mesh("title-resume.mesh", "The Resume ball.", bars)


if __name__ == "__main__":
    write_world()
    write_meshes()
