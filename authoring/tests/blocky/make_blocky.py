#!/usr/bin/env python3
"""Writes the blocky outlines of this folder: letters and figures made of
square cells, every inward corner a right angle, the centre in the cell
marked c. Run from this folder: python3 make_blocky.py"""
import struct


def write(name, centre, points):
    header = struct.pack("<I8H3I", 0, 2026, 12, 2, 15, 0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF)
    body = struct.pack("<ddI", centre[0], centre[1], len(points))
    for x, y in points:
        body += struct.pack("<dd", x, y)
    with open(name + ".wpoly", "wb") as f:
        f.write(header + body)


def outline_of(art):
    """Centre and corners of the union of the cells marked # or c, scaled
    to fill 500 of the 600 design units."""
    rows = art.strip("\n").split("\n")
    high, wide = len(rows), max(len(r) for r in rows)
    filled, centre = set(), None
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in "#c":
                filled.add((x, y))
            if ch == "c":
                centre = (x + 0.5, y + 0.5)
    edges = set()
    for x, y in filled:
        corners = [(x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1)]
        for a, b in zip(corners, corners[1:] + corners[:1]):
            if (b, a) in edges:
                edges.remove((b, a))
            else:
                edges.add((a, b))
    following = dict(edges)
    start = min(following)
    points, p = [start], following[start]
    while p != start:
        points.append(p)
        p = following[p]
    corners = []
    for i, b in enumerate(points):
        a, c = points[i - 1], points[(i + 1) % len(points)]
        if (b[0] - a[0]) * (c[1] - b[1]) != (b[1] - a[1]) * (c[0] - b[0]):
            corners.append(b)
    scale = min(500 / wide, 500 / high)
    ox, oy = 300 - wide * scale / 2, 300 - high * scale / 2
    place = lambda p: (ox + p[0] * scale, oy + p[1] * scale)
    return place(centre), [place(p) for p in corners]


ARTS = {
'letter-e':"""
#####
#....
#c###
#....
#####""",
'letter-f':"""
#####
#....
#c##.
#....
#....""",
'letter-h':"""
#...#
#...#
##c##
#...#
#...#""",
'letter-m':"""
##...##
###.###
#.#c#.#
#.###.#
#.....#
#.....#""",
'hand':"""
..#.#.#.#..
..#.#.#.#..
..#.#.#.#..
#.#######..
#####c###..
.#######...
..#####....""",
'comb':"""
###########
#####c#####
#.#.#.#.#.#
#.#.#.#.#.#
#.#.#.#.#.#""",
'letter-s':"""
#####
#....
##c##
....#
#####""",
'spiral':"""
#######
#.....#
#.###.#
#.#c#.#
#.#...#
#.#####
#......
#######""",
'cross':"""
...#...
...#...
#######
...c...
...#...
..###..""",
'gear':"""
..#.#.#..
.#######.
#########
.###c###.
#########
.#######.
..#.#.#..""",
'tree':"""
....#....
...###...
..#####..
....#....
.#######.
....c....
....#....
...###...""",
'stairs':"""
#........
##.......
###......
####.....
##c##....
######...
#######..
########.
#########""",
}

for name, art in ARTS.items():
    write(name, *outline_of(art))
