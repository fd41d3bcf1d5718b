#!/usr/bin/env python3
"""Writes the renderer fuzzer's seeds into a folder: trees in the byte form
render_fuzz.cpp reads (a byte for the naive renderer, then per node its
parent, its kind, what the kind asks for, its transform and its z order).
Usage: make_render_seeds.py FOLDER."""
import math
import os
import sys

KINDS = {"node": 0, "sprite": 1, "label": 2, "particles": 3, "segments": 4, "canvas": 5,
         "scroll": 6}


def scale(s):
    """A scale byte pair: 0 and 1 have bytes of their own."""
    if s == 0:
        return [0]
    if s == 1:
        return [20]
    exponent = round((math.log10(abs(s)) + 9) / 15 * 255)
    return [49 if s < 0 else 50, max(0, min(255, exponent))]


def turn(degrees):
    if degrees == 0:
        return [0]
    return [100, max(0, min(255, round((degrees + 720) * 255 / 1440)))]


def place(v):
    return [(round((v - 96) / 4)) & 0xFF]


def transform(sx=1, sy=1, degrees=0, x=96, y=128):
    return scale(sx) + scale(sy) + turn(degrees) + place(x) + place(y) + [255]


def sprite(picture=0, tinted=False, blend=0):
    look = (1 if tinted else 0) | blend << 1
    return [picture, look] + ([200, 40, 40] if tinted else [])


def node(parent, kind, own, t, z=2):
    """A node; a canvas's brush (a sprite and its transform) follows it."""
    return [parent, KINDS[kind]] + own + t + [z]


SEEDS = {
    # The level select's logo halfway through its flip: an x-scale of -1.2e-6.
    "logo_flip": [0] + node(0, "sprite", sprite(), transform(sx=-1.2e-6, x=96, y=200)),
    # A squeezed parent whose child undoes the squeeze, and a turned label in it.
    "squeezed_parent": [0]
    + node(0, "node", [], transform(sx=1e-5, sy=3, degrees=30))
    + node(1, "sprite", sprite(1, tinted=True), transform(sx=1e5, sy=0.5))
    + node(1, "label", [1, 30, 1, 3], transform(sx=2e4, degrees=-45)),
    # Each kind once, ordinary, so mutations start from every painter.
    "every_kind": [0]
    + node(0, "sprite", sprite(2, tinted=True), transform(sx=1.5, degrees=20))
    + node(0, "sprite", sprite(1, blend=1), transform(sx=-2, sy=2))
    + node(0, "label", [0, 24, 0], transform(x=40, y=60))
    + node(0, "particles", [1], transform(x=100, y=100))
    + node(0, "segments", [0] + place(0) + place(0) + place(40) + place(10) + scale(3),
           transform(x=20, y=20))
    + node(0, "canvas", [40, 30], transform(x=150, y=180))
    + sprite(0, blend=0) + transform(sx=0.5, degrees=45)  # drawn into the canvas
    + node(0, "scroll", place(60) + place(50), transform(x=10, y=150))
    + node(7, "sprite", sprite(0), transform(x=20, y=20)),
    # Blown up past anything the frame can show, and drawn naive.
    "blown_up_naive": [1]
    + node(0, "sprite", sprite(2, tinted=True), transform(sx=1e6, sy=-1e6, degrees=10))
    + node(0, "segments", [0] + place(0) + place(0) + place(1) + place(1) + scale(1e-7),
           transform(sx=1e6, sy=1e-6)),
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(bytes(data))


if __name__ == "__main__":
    main()
