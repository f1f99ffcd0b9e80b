"""The title lettering mesh, lvl/title-en.mesh, written with the title scene's meshes.

Geometric letters: each stroke is its own shape and strokes only touch, so no two shapes overlap
and the lettering fades in evenly. The "o" is the game's marble.
"""

from kit.mesh import source
from kit.numbers import num as n

S = 62      # stroke
X = 290     # x-height
A = 440     # ascender and capital height
GAP = 0     # between the strokes of a letter: they touch and never overlap
SPACE = 58  # between letters
BASE = 40   # margin under the baseline and around the box


def rect(x, y, w, h, r=0):
    return f'{{"rect", x = {n(x)}, y = {n(y + BASE)}, w = {n(w)}, h = {n(h)}, r = {n(r)}}}'


def poly(points):
    return '{"polygon", points = {' + ", ".join(f"{n(x)}, {n(y + BASE)}" for x, y in points) + "}}"


def vee(x0, x1, top, apex):
    mid, d = (x0 + x1) / 2, S * 1.25
    return poly([(x0, top), (mid, apex), (x1, top), (x1 - S * 1.1, top), (mid, apex + d),
                 (x0 + S * 1.1, top)])


def bowl(x, w):
    hole = rect(x + S, S, w - 2 * S, X - 2 * S, (X - 2 * S) / 2)
    return f'{{"rect", x = {n(x)}, y = {BASE}, w = {n(w)}, h = {n(X)}, r = {n(X / 2)}, holes = {{{hole}}}}}'


def letter_m(x):
    w = 400
    return [rect(x, 0, S, A), vee(x + S, x + w - S, A, A * 0.22), rect(x + w - S, 0, S, A)], w


def letter_a(x):
    w = 250
    return [bowl(x, w), rect(x + w + GAP, 0, S, X)], w + GAP + S


def letter_r(x):
    return [rect(x, 0, S, X), rect(x + S + GAP, X - S, 130, S, S / 2)], S + GAP + 130


def letter_b(x):
    w = 250
    return [rect(x, 0, S, A), bowl(x + S + GAP, w)], S + GAP + w


def letter_e(x):
    w = 260
    bar = rect(x + S, (X - S) / 2, w - S, S)
    # A ring open at the lower right, and its middle bar reaching the right edge.
    arc = (f'{{"arc", x = {n(x + w / 2)}, y = {n(X / 2 + BASE)}, r = {n(X / 2 - S / 2)}, width = {n(S)}, '
           f'from = 14, to = 322}}')
    return [arc, bar], w


def letter_l(x):
    return [rect(x, 0, S, A)], S


def letter_o(x):
    r = X / 2 + 8
    holes = [f'{{"circle", x = {n(x + r * 1.5)}, y = {n(r - 8 + BASE)}, r = {n(r * 0.17)}}}',
             f'{{"circle", x = {n(x + r * 0.74)}, y = {n(r - 8 + r * 0.45 + BASE)}, r = {n(r * 0.17)}}}',
             f'{{"circle", x = {n(x + r * 0.74)}, y = {n(r - 8 - r * 0.45 + BASE)}, r = {n(r * 0.17)}}}']
    return [f'{{"circle", x = {n(x + r)}, y = {n(r - 8 + BASE)}, r = {n(r)}, holes = {{{", ".join(holes)}}}}}'], 2 * r


def letter_w(x):
    w = 200
    return [vee(x, x + w, X, 0), vee(x + w + GAP - 70, x + 2 * w + GAP - 70, X, 0)], 2 * w + GAP - 70


LETTERS = [letter_m, letter_a, letter_r, letter_b, letter_e, letter_l, letter_l, letter_o,
           letter_w]


def lettering():
    shapes, x = [], float(BASE)
    for i, make in enumerate(LETTERS):
        made, w = make(x)
        shapes += made
        x += w + (SPACE if i + 1 < len(LETTERS) else 0)
    return source("The game's title, drawn over the sky. Written by "
                  "tools/worlds/title_lettering.py.", x + BASE, A + 2 * BASE, shapes)
