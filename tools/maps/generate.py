"""Regenerates every built-in picture in assets/ and the label images that
the tests read, from the pinned map source. Run it through ./generate."""

import sys

import icongen
import mapgen
import tables


def main():
    out = tables.ROOT / "assets"
    labels = out / "labels"
    labels.mkdir(parents=True, exist_ok=True)
    mapgen.build(out, labels)
    icongen.build(out)
    print("done")


if __name__ == "__main__":
    sys.exit(main())
