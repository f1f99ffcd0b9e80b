#!/usr/bin/env python3
"""Writes data/lvl/ser/1.ser, the machine of level 1: a long plunger in a tube whose curved top
throws the ball onto a track over two humps to the exit; a full pull flies the ball across the
top of the tube onto the high shelf (the bonus route)."""
import math
import sys

G = -9.8
out = []


def num(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if abs(v - round(v)) < 1e-9:
        return str(int(round(v)))
    return ("%.4f" % v).rstrip("0")


def fixture_poly(pts, **kw):
    fields = "".join(", %s = %s" % (k, num(v)) for k, v in kw.items())
    verts = ", ".join("{x = %s, y = %s}" % (num(x), num(y)) for x, y in pts)
    return '{[0] = "F", type = "p"%s, %s}' % (fields, verts)


def fixture_circle(radius, **kw):
    fields = "".join(", %s = %s" % (k, num(v)) for k, v in kw.items())
    return '{[0] = "F", type = "c"%s, {[0] = "R", %s}}' % (fields, num(radius))


def body(bid, kind, x, y, subs, a=None):
    head = '{[0] = "B", id = %d, type = "%s", x = %s, y = %s' % (bid, kind, num(x), num(y))
    if a is not None:
        head += ", a = %s" % num(a)
    out.append("    " + head + ",\n      " + ",\n      ".join(subs) + "},")


def joint(jid, kind, b1, b2, a1, a2, extra=()):
    subs = ['{[0] = "A1", x = %s, y = %s}' % tuple(map(num, a1)),
            '{[0] = "A2", x = %s, y = %s}' % tuple(map(num, a2))] + list(extra)
    out.append('    {[0] = "J", id = %d, type = "%s", body1 = %d, body2 = %d,\n      %s},'
               % (jid, kind, b1, b2, ",\n      ".join(subs)))


def seg(x1, y1, x2, y2, t=0.06):
    """A quad of thickness t whose upper face runs from (x1, y1) to (x2, y2)."""
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy)
    nx, ny = dy / n * t, -dx / n * t
    if ny > 0:
        nx, ny = -nx, -ny
    return [(x1, y1), (x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2, y2)]


def ccw(pts):
    area = sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
               for i in range(len(pts)))
    return pts if area > 0 else list(reversed(pts))


def box(cx, cy, hw, hh):
    return [(cx - hw, cy - hh), (cx + hw, cy - hh), (cx + hw, cy + hh), (cx - hw, cy + hh)]


def arc(cx, cy, r, a0, a1, t, steps):
    """Quads along an arc whose inner face has radius r."""
    quads = []
    for i in range(steps):
        u0 = math.radians(a0 + (a1 - a0) * i / steps)
        u1 = math.radians(a0 + (a1 - a0) * (i + 1) / steps)
        quads.append([(cx + r * math.cos(u0), cy + r * math.sin(u0)),
                      (cx + (r + t) * math.cos(u0), cy + (r + t) * math.sin(u0)),
                      (cx + (r + t) * math.cos(u1), cy + (r + t) * math.sin(u1)),
                      (cx + r * math.cos(u1), cy + r * math.sin(u1))])
    return quads


def path(points, t=0.06):
    return [seg(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1], t)
            for i in range(len(points) - 1)]


def sensor(bid, cx, cy, hw, hh):
    body(bid, "s", cx, cy, [fixture_poly(ccw(box(0, 0, hw, hh)), s=True)])


# The plunger: base 101, head 100 on prismatic joint 1; the tube around them.
PX = -2.1
BASE_Y = -1.35
HEAD_Y = -0.81
TRAVEL = 0.3
TRACK = dict(f=0.2, r=0.05)

out.append('    {[0] = "G", x = 0, y = %s},' % num(G))

frame = []
# Tube: left wall, right wall, the curved top turning the ball right, the ceiling after it.
frame.append(ccw(box(PX - 0.17, -0.26, 0.03, 1.16)))
frame.append(ccw(box(PX + 0.19, -0.31, 0.03, 1.06)))
frame += [ccw(q) for q in arc(PX + 0.31, 0.9, 0.45, 180, 90, 0.06, 8)]
frame.append(ccw([(PX + 0.3, 1.35), (PX + 0.45, 1.35), (PX + 0.45, 1.41), (PX + 0.3, 1.41)]))
# First run: down from the tube, up the first hump, down to the kicker before the gap.
run1 = [(PX + 0.16, 0.75), (-1.6, 0.45), (-1.2, 0.3), (-0.9, 0.38), (-0.6, 0.25),
        (-0.1, -0.05), (0.1, 0.02)]
frame += [ccw(q) for q in path(run1)]
# The shelf beyond the gap, sloping down to the drop by the exit.
shelf = [(0.5, -0.25), (1.9, -0.45)]
frame += [ccw(q) for q in path(shelf)]
# The high shelf (bonus route): only a ball launched at full strength flies onto it.
high = [(-1.35, 0.85), (1.25, 0.45)]
frame += [ccw(q) for q in path(high)]
frame.append(ccw(box(2.27, -0.575, 0.03, 0.875)))
# Ordinary route: the gap drops the ball onto a lower track over the second hump.
run2 = [(-0.3, -0.75), (0.35, -0.95), (0.75, -0.82), (1.2, -1.15), (1.6, -1.3), (1.95, -1.3)]
frame += [ccw(q) for q in path(run2)]
frame.append(ccw(seg(-0.35, -0.45, -0.3, -0.75, 0.06)))
# Exit cup at the bottom right.
frame.append(ccw(box(2.1, -1.36, 0.15, 0.03)))

body(1, "s", 0, 0, [fixture_poly(p, **TRACK) for p in frame])

base = [fixture_poly(ccw(box(0, 0, 0.16, 0.05)))]
body(101, "s", PX, BASE_Y, base)
head = [fixture_poly(ccw(box(0, 0, 0.13, 0.04)), d=12, f=0.3)]
body(100, "d", PX, HEAD_Y, head + ['{[0] = "FR", true}'])
joint(1, "p", 101, 100, (0, HEAD_Y - BASE_Y), (0, 0), [
    '{[0] = "LA", x = 0, y = 1}',
    '{[0] = "LT", l = %s, u = 0, e = true}' % num(-TRAVEL)])
# Hit mask of the plunger: the touch area around the head and the tube's foot.
sensor(17, PX, HEAD_Y - 0.25, 0.22, 0.4)

# Scissor arms between base top and head bottom: four stages of crossed arms pinned at their
# middles and ends; only the left ends are pinned to base and head, and the head's travel alone
# sets the stack's height.
NOCOLL = dict(d=0.05, m=0)
STAGES = [(124, 125), (118, 119), (121, 122), (116, 117)]
y0 = BASE_Y + 0.05
span = (HEAD_Y - 0.04) - y0
h = span / len(STAGES)
L = 0.2
w = math.sqrt(L * L - h * h)
theta = math.asin(h / L)
xl, xr = PX - w / 2, PX + w / 2
for i, (a, b) in enumerate(STAGES):
    cy = y0 + h * (i + 0.5)
    arm = [fixture_poly(ccw(box(0, 0, L / 2 + 0.015, 0.012)), **NOCOLL)]
    body(a, "d", PX, cy, arm, a=theta)
    body(b, "d", PX, cy, arm, a=math.pi - theta)
jid = 100
for i, (a, b) in enumerate(STAGES):
    joint(jid, "r", a, b, (0, 0), (0, 0))
    jid += 1
    if i > 0:
        pa, pb = STAGES[i - 1]
        # Right ends: the lower arm a's top right to the upper arm b's bottom right; left ends
        # alike.
        joint(jid, "r", pa, b, (L / 2, 0), (-L / 2, 0))
        jid += 1
        joint(jid, "r", pb, a, (-L / 2, 0), (L / 2, 0))
        jid += 1
# Each crossing rides a hidden slider on the axis, so the stages stay symmetric and do not shear.
for i, (a, b) in enumerate(STAGES):
    sid = 130 + i
    cy = y0 + h * (i + 0.5)
    body(sid, "d", PX, cy, [fixture_circle(0.01, **NOCOLL)])
    joint(jid, "p", 101, sid, (0, cy - BASE_Y), (0, 0), ['{[0] = "LA", x = 0, y = 1}'])
    jid += 1
    joint(jid, "r", sid, a, (0, 0), (0, 0))
    jid += 1
joint(jid, "r", 101, STAGES[0][0], (-w / 2, 0.05), (-L / 2, 0))
jid += 1
joint(jid, "r", 100, STAGES[-1][1], (-w / 2, -0.04), (L / 2, 0))
jid += 1

# Route sensors.
sensor(25, -0.9, 0.48, 0.06, 0.14)        # first hump: waypoint 1
sensor(12, -0.45, 0.5, 0.06, 0.44)        # past the first hump on either route: waypoint 2, attempt
sensor(26, -0.3, 0.81, 0.3, 0.12)         # the high shelf: bonus route
sensor(19, 0.95, -0.2, 0.25, 0.12)        # the shelf beyond the gap: ordinary route
sensor(13, 1.9, -1.05, 0.3, 0.2)          # exit point: waypoint 3, no return
sensor(15, 2.1, -1.23, 0.12, 0.1)         # exit
sensor(23, -1.2, 0.4, 0.12, 0.1)          # rests before the first hump
sensor(24, -1.8, 1.05, 0.2, 0.3)          # rests at the top of the tube

body(55, "d", PX, HEAD_Y + 0.04 + 0.1,
     [fixture_circle(0.1, d=1, f=0.3, r=0.1), '{[0] = "IB", true}'])

# The machine above: propeller 8 on motor joint 2, gears 27 and 28 geared to it, the chains
# 65 and 66 on motor joints 20 and 21, the swaying top-left arm 38-29-31 on motor joint 19.
DECOR = dict(d=1, c=2, m=0)
blades = []
for k in range(3):
    u = math.radians(90 + 120 * k)
    cx, cy = 0.16 * math.cos(u), 0.16 * math.sin(u)
    px, py = -math.sin(u) * 0.04, math.cos(u) * 0.04
    ex, ey = 0.28 * math.cos(u), 0.28 * math.sin(u)
    blades.append(fixture_poly(ccw([(0.04 * math.cos(u), 0.04 * math.sin(u)),
                                    (cx + px, cy + py), (ex, ey), (cx - px, cy - py)]), **DECOR))
blades.append(fixture_circle(0.05, **DECOR))
PROP = (0.75, 1.12)
body(8, "d", PROP[0], PROP[1], blades)
joint(2, "r", 1, 8, PROP, (0, 0), ['{[0] = "MT", t = 40, s = -2.5, e = false}'])
GEAR_Y = 1.32
for gid, gx, jg in ((27, 1.6, 3), (28, 2.0, 4)):
    body(gid, "d", gx, GEAR_Y, [fixture_circle(0.14, **DECOR)])
    joint(jg, "r", 1, gid, (gx, GEAR_Y), (0, 0))
out.append('    {[0] = "J", id = 5, type = "g", body1 = 8, body2 = 27,\n'
           '      {[0] = "J1", 2}, {[0] = "J2", 3}, {[0] = "RO", 2}},')
out.append('    {[0] = "J", id = 6, type = "g", body1 = 27, body2 = 28,\n'
           '      {[0] = "J1", 3}, {[0] = "J2", 4}, {[0] = "RO", -1}},')
for cid, cjid, cx, s in ((65, 20, 1.6, 0.3), (66, 21, 2.0, -0.3)):
    body(cid, "d", cx, GEAR_Y - 0.4, [fixture_poly(ccw(box(0, 0, 0.03, 0.37)), **DECOR),
                             '{[0] = "GS", 0}'])
    joint(cjid, "p", 1, cid, (cx, GEAR_Y - 0.4), (0, 0), [
        '{[0] = "LA", x = 0, y = 1}',
        '{[0] = "MT", f = 10, s = %s, e = false}' % num(s)])
# The arm hangs from the top edge; its limits keep it clear of the ball's flight and the shelf.
ARM = (-0.6, 1.45)
TIP = (0.45, -0.2)
body(38, "d", ARM[0], ARM[1], [fixture_poly(ccw(seg(0, 0, TIP[0], TIP[1], 0.05)), **DECOR),
                               '{[0] = "AD", 2}'])
joint(19, "r", 1, 38, ARM, (0, 0), [
    '{[0] = "MT", t = 5, s = 0.6, e = false}',
    '{[0] = "LT", l = 0, u = 0.35, e = true}'])
body(29, "d", ARM[0] + TIP[0], ARM[1] + TIP[1],
     [fixture_poly(ccw(box(0.11, 0, 0.13, 0.025)), **DECOR), '{[0] = "AD", 2}'])
joint(7, "r", 38, 29, TIP, (0, 0), ['{[0] = "LT", l = -0.15, u = 0.15, e = true}'])
body(31, "d", ARM[0] + TIP[0] + 0.22, ARM[1] + TIP[1],
     [fixture_poly(ccw(box(0.11, 0, 0.13, 0.025)), **DECOR), '{[0] = "AD", 2}'])
joint(8, "r", 29, 31, (0.22, 0), (0, 0), ['{[0] = "LT", l = -0.15, u = 0.15, e = true}'])

text = "-- Generated by tools/worlds/level1.py: edit the script, not this file.\nreturn {\n  {\n" + \
    "\n".join(out) + "\n  },\n}\n"
with open(sys.argv[1] if len(sys.argv) > 1 else "data/lvl/ser/1.ser", "w") as f:
    f.write(text)
