"""A world file: gravity, bodies and joints in the order the game loads them.

    world = World("1", gravity=(0, -9.8), bodies=[55, 100, 101], joints=[1])
    world.body(101, "static", -2.1, -1.35, [Polygon(box(0, 0, 0.16, 0.05))])
    world.body(100, "dynamic", -2.1, -0.81, [Polygon(box(0, 0, 0.13, 0.04), density=12)],
               fixed_rotation=True)
    world.prismatic(1, 101, 100, (0, 0.54), (0, 0), axis=(0, 1), limits=(-0.3, 0, True))
    world.write(folder)

`bodies` and `joints` are the ids the level's definition names: each must be built before the file
is written, and the ids the library hands out for hidden parts (`hidden_body`, `hidden_joint`) stay
clear of them. Every shape, limit and link is checked as it is added, and an error names the world
file and the body or joint.
"""

from pathlib import Path

from . import checks
from .errors import WorldError
from .ids import IdRegistry
from .numbers import num

BODY_KINDS = {"static": "s", "dynamic": "d", "kinematic": "k"}
# Body settings written after the fixtures, in the order given.
BODY_FLAGS = {"fixed_rotation": "FR", "bullet": "IB", "gravity_scale": "GS",
              "angular_damping": "AD", "linear_damping": "LD", "spin": "AV", "awake": "AW",
              "sleeping_allowed": "SA", "enabled": "IA", "velocity": "LV"}
INDENT = "\n      "


def _pair(tag, point):
    return '{[0] = "%s", x = %s, y = %s}' % (tag, num(point[0]), num(point[1]))


def _motor(force_key, motor):
    strength, speed, enabled = motor
    return '{[0] = "MT", %s = %s, s = %s, e = %s}' % (force_key, num(strength), num(speed),
                                                     num(enabled))


class World:
    def __init__(self, name, gravity=(0, -9.8), bodies=(), joints=()):
        self.name = name
        self.file = name + ".ser"
        self.gravity = gravity
        self.ids = IdRegistry(bodies, joints)
        self.entries = []
        self.joint_kinds = {}

    def error(self, what, ident, problem):
        return WorldError(f"{self.file}: {what} {ident}: {problem}")

    def _claim(self, kind, ident, owner):
        if not isinstance(ident, int) or isinstance(ident, bool):
            raise WorldError(f"{self.file}: {kind} id {ident!r} must be a whole number")
        try:
            self.ids.take(kind, ident, owner)
        except WorldError as e:
            raise WorldError(f"{self.file}: {e}") from None

    def hidden_body(self, owner):
        return self.ids.hidden("body", owner)

    def hidden_joint(self, owner):
        return self.ids.hidden("joint", owner)

    def body(self, ident, kind, x=0, y=0, fixtures=(), angle=None, owner="the level", **flags):
        """Adds a body; `fixtures` are in its frame. An id from `hidden_body` is built by the
        part (`owner`) that asked for it."""
        self._claim("body", ident, owner)
        if kind not in BODY_KINDS:
            raise self.error("body", ident, f"unknown body kind: {kind}")
        unknown = sorted(set(flags) - set(BODY_FLAGS))
        if unknown:
            raise self.error("body", ident, f"unknown body setting: {', '.join(unknown)}")
        head = '{[0] = "B", id = %d, type = "%s", x = %s, y = %s' % (
            ident, BODY_KINDS[kind], num(x), num(y))
        if angle is not None:
            head += ", a = %s" % num(angle)
        items = []
        for number, fixture in enumerate(fixtures, 1):
            try:
                fixture.check()
            except WorldError as e:
                raise self.error("body", ident, f"fixture {number}: {e}") from None
            items.append(fixture.text())
        for key, value in flags.items():
            if key == "velocity":
                items.append(_pair(BODY_FLAGS[key], value))
            else:
                items.append('{[0] = "%s", %s}' % (BODY_FLAGS[key], num(value)))
        self.entries.append("    " + head + "".join("," + INDENT + i for i in items) + "},")
        return ident

    def _body_exists(self, jid, ident, slot):
        if ident not in self.ids.owners["body"]:
            raise self.error("joint", jid, f"{slot} names body {ident}, which is not written "
                             "before it")

    def _joint(self, jid, kind, letter, b1, b2, items, owner, collide):
        self._claim("joint", jid, owner)
        self._body_exists(jid, b1, "body1")
        self._body_exists(jid, b2, "body2")
        head = '{[0] = "J", id = %d, type = "%s", body1 = %d, body2 = %d' % (jid, letter, b1, b2)
        if collide:
            head += ", cc = true"
        self.entries.append("    " + head + "," + INDENT + ("," + INDENT).join(items) + "},")
        self.joint_kinds[jid] = kind
        return jid

    def _limits(self, jid, limits):
        lower, upper, enabled = limits
        try:
            checks.limits(lower, upper)
        except WorldError as e:
            raise self.error("joint", jid, e) from None
        return '{[0] = "LT", l = %s, u = %s, e = %s}' % (num(lower), num(upper), num(enabled))

    def _anchored(self, a1, a2, angle):
        items = [_pair("A1", a1), _pair("A2", a2)]
        if angle is not None:
            items.append('{[0] = "RA", %s}' % num(angle))
        return items

    def revolute(self, jid, b1, b2, a1, a2, motor=None, limits=None, angle=None,
                 owner="the level", collide=False):
        """`motor` is (torque, speed, enabled), `limits` (lower, upper, enabled) in radians."""
        items = self._anchored(a1, a2, angle)
        if motor is not None:
            items.append(_motor("t", motor))
        if limits is not None:
            items.append(self._limits(jid, limits))
        return self._joint(jid, "revolute", "r", b1, b2, items, owner, collide)

    def prismatic(self, jid, b1, b2, a1, a2, axis, motor=None, limits=None, angle=None,
                  owner="the level", collide=False):
        """`axis` is in body1's frame; `motor` is (force, speed, enabled), `limits` (lower,
        upper, enabled) in metres along the axis."""
        items = self._anchored(a1, a2, angle) + [_pair("LA", axis)]
        if motor is not None:
            items.append(_motor("f", motor))
        if limits is not None:
            items.append(self._limits(jid, limits))
        return self._joint(jid, "prismatic", "p", b1, b2, items, owner, collide)

    def weld(self, jid, b1, b2, a1, a2, angle=None, owner="the level", collide=False):
        items = self._anchored(a1, a2, angle)
        return self._joint(jid, "weld", "w", b1, b2, items, owner, collide)

    def distance(self, jid, b1, b2, a1, a2, length, hz=None, damping=None, owner="the level",
                 collide=False):
        items = self._anchored(a1, a2, None) + ['{[0] = "L", %s}' % num(length)]
        if hz is not None:
            items.append('{[0] = "HZ", %s}' % num(hz))
        if damping is not None:
            items.append('{[0] = "DR", %s}' % num(damping))
        return self._joint(jid, "distance", "d", b1, b2, items, owner, collide)

    def rope(self, jid, b1, b2, a1, a2, max_length, owner="the level", collide=False):
        items = self._anchored(a1, a2, None) + ['{[0] = "ML", %s}' % num(max_length)]
        return self._joint(jid, "rope", "o", b1, b2, items, owner, collide)

    def gear(self, jid, b1, b2, joint1, joint2, ratio=1, owner="the level", collide=False):
        for ident in (joint1, joint2):
            try:
                checks.gear_target(ident, self.joint_kinds.get(ident))
            except WorldError as e:
                raise self.error("joint", jid, e) from None
        items = ['{[0] = "J1", %d}' % joint1, '{[0] = "J2", %d}' % joint2,
                 '{[0] = "RO", %s}' % num(ratio)]
        return self._joint(jid, "gear", "g", b1, b2, items, owner, collide)

    def text(self, source):
        """The world file; `source` names the script in its first line."""
        for kind in ("body", "joint"):
            missing = self.ids.missing(kind)
            if missing:
                raise WorldError(f"{self.file}: the level names {kind} "
                                 f"{', '.join(map(str, missing))}, which the world does not build")
        gravity = '    {[0] = "G", x = %s, y = %s},' % (num(self.gravity[0]), num(self.gravity[1]))
        return (f"-- Written by {source}: edit the script, not this file.\nreturn {{\n  {{\n" +
                "\n".join([gravity] + self.entries) + "\n  },\n}\n")

    def write(self, folder, source):
        path = Path(folder) / self.file
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(self.text(source))
        return path
