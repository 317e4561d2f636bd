"""Reads the program's own data files: the built-in département table and the
map hot zones. The C++ sources hold them once; the generator parses them so
that the pictures follow whatever those files say."""

import re
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

_DEPT_ROW = re.compile(
    r'\{"([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)", (\d+), (\d+), (\d+), (\d+)\}')
_ZONE_ROW = re.compile(
    r'\{(\d+), "([^"]*)", "([^"]*)", (\d+), (\d+), (\d+), (\d+)\}')


def _text(literal):
    # The .inc files are UTF-8 with C escapes for the soft hyphen only.
    return literal.replace("\\u00AD", "\u00ad")


@dataclass(frozen=True)
class Dept:
    order: int        # 1-based position in the built-in table
    number: str       # "01", "2 A", "971"
    name: str
    region: str       # trailing spaces removed: the table compares without them
    num_pos: tuple    # number marker position, (0, 0) when none
    reg_pos: tuple    # region label position, (0, 0) when none

    @property
    def svg_id(self):
        return self.number.replace(" ", "")


@dataclass(frozen=True)
class Zone:
    control: int
    value: str        # number text or region text, trailing spaces removed
    rect: tuple       # x, y, width, height in window units

    @property
    def centre(self):
        x, y, w, h = self.rect
        return (x + w / 2.0, y + h / 2.0)


def departements():
    text = (ROOT / "catalogue" / "departements.inc").read_text(encoding="utf-8")
    rows = []
    for i, m in enumerate(_DEPT_ROW.finditer(text), start=1):
        g = m.groups()
        rows.append(Dept(i, g[0], _text(g[1]), _text(g[3]).rstrip(" "),
                         (int(g[4]), int(g[5])), (int(g[6]), int(g[7]))))
    return rows


def zones():
    text = (ROOT / "window" / "zone_table.inc").read_text(encoding="utf-8")
    return [Zone(int(m.group(1)), _text(m.group(3)).rstrip(" "),
                 tuple(int(m.group(i)) for i in range(4, 8)))
            for m in _ZONE_ROW.finditer(text)]

