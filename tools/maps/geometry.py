"""The source geometry: the départements of the pinned @svg-maps package, read
from its SVG as shapely shapes in the package's own 613 x 585 view box."""

import re
from pathlib import Path

from shapely.geometry import Polygon
from shapely.ops import unary_union

SVG = (Path(__file__).resolve().parent / "node_modules" / "@svg-maps" /
       "france.departments" / "france.departments.svg")

_PATH = re.compile(r'<path\s+id="([^"]+)"\s+aria-label="[^"]*"\s+d="([^"]*)"')
_TOKEN = re.compile(r"[MmLlZz]|-?\d*\.?\d+(?:[eE][-+]?\d+)?")


def _rings(d):
    """The closed rings of a path made of moveto, lineto and closepath."""
    toks = _TOKEN.findall(d)
    rings, pos, start, cmd, i = [], (0.0, 0.0), (0.0, 0.0), "l", 0
    while i < len(toks):
        t = toks[i]
        if t in "Zz":
            pos, i = start, i + 1
            continue
        if t.isalpha():
            cmd, i = t, i + 1
        x, y = float(toks[i]), float(toks[i + 1])
        i += 2
        rel = cmd.islower()
        pos = (pos[0] + x, pos[1] + y) if rel else (x, y)
        if cmd in "Mm":
            start = pos
            rings.append([pos])
            cmd = "l" if rel else "L"   # pairs after a moveto are linetos
        else:
            rings[-1].append(pos)
    return [r for r in rings if len(r) >= 3]


def load():
    """svg id ("01", "2A", ...) -> shape. Rings combine even-odd, so the
    enclaves of one département in another come out as holes."""
    shapes = {}
    for ident, d in _PATH.findall(SVG.read_text(encoding="utf-8")):
        shape = None
        for ring in _rings(d):
            p = Polygon(ring).buffer(0)
            shape = p if shape is None else shape.symmetric_difference(p)
        shapes[ident] = shape
    if len(shapes) != 96:
        raise SystemExit(f"{SVG}: expected 96 départements, found {len(shapes)}")
    return shapes


def union(shapes):
    # A hair of buffering closes the slivers between neighbours that do not
    # share their vertices exactly.
    return unary_union([s.buffer(0.05) for s in shapes]).buffer(-0.05)
