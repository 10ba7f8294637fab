#!/usr/bin/python3
"""The pictures of docs/ and the tests that make them (docs/pictures.txt).

Each line of docs/pictures.txt names a picture of docs/, the test that makes
it and the file the test leaves in the build folder, optionally with the
part of it the page shows:

    images/pds-railway-1.png  e2e.test_railway_drawings  pictures/sysdwg_pds-railway-wide.png  part 1/3
    images/tip.png            e2e.test_desktop           pictures/desktop-tip.png  crop 0,0,640,400

`part N/M` is the N-th of M equal slices from left to right, `part N/M,K/L`
the N-th column's K-th row of a grid of M columns and L rows (from the top),
`crop LEFT,TOP,WIDTH,HEIGHT` a rectangle in pixels.

    doc-pictures.py --check BUILD_DIR    every picture of docs/ is listed and
                                         shows what its test made (pixel for
                                         pixel, a shade apart at most: same())
    doc-pictures.py --update BUILD_DIR   writes the pictures of docs/ from
                                         what the tests made
    doc-pictures.py --tests              the tests named, one a line
"""

import pathlib
import sys

from PIL import Image, ImageChops

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[1]
DOCS = SOURCE_DIR / "docs"
MANIFEST = DOCS / "pictures.txt"


class Entry:
    def __init__(self, number, fields):
        if len(fields) not in (3, 5):
            raise SystemExit(f"{MANIFEST}:{number}: picture, test, made file and an optional part or crop")
        self.number = number
        self.picture, self.test, self.made = fields[:3]
        self.cut = fields[3:]

    def expected(self, build_dir):
        """The picture as the page shows it, from what the test made."""
        with Image.open(pathlib.Path(build_dir) / self.made) as made:
            image = made.convert("RGB")
        if not self.cut:
            return image
        kind, value = self.cut
        if kind == "part":
            column, row = (value.split(",") + ["1/1"])[:2]
            (index, count), (line, lines) = ((int(x) for x in part.split("/")) for part in (column, row))
            width, height = image.width / count, image.height / lines
            return image.crop((round((index - 1) * width), round((line - 1) * height),
                               round(index * width), round(line * height)))
        if kind == "crop":
            left, top, width, height = (int(x) for x in value.split(","))
            return image.crop((left, top, left + width, top + height))
        raise SystemExit(f"{MANIFEST}:{self.number}: unknown cut {kind}")


def entries():
    found = []
    for number, line in enumerate(MANIFEST.read_text(encoding="utf-8").splitlines(), 1):
        fields = line.split("#", 1)[0].split()
        if fields:
            found.append(Entry(number, fields))
    return found


# How far a channel of a pixel may differ from the same pixel of the other
# picture. A test draws the same picture from run to run, so the margin only
# takes up an anti-aliased shade a few levels apart; the docs' labels are 8
# to 10 pixels high and their lines one pixel wide, so a changed digit, a
# line a pixel off or a light-grey line added (211 of 255 on white) differ
# by far more, pixel for pixel.
CHANNEL_TOLERANCE = 8


def differing_pixels(image, reference):
    """How many pixels of the image differ from the reference's pixel at the
    same place by more than the tolerance in some channel."""
    red, green, blue = ImageChops.difference(image, reference).split()
    worst = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    return worst.point(lambda level: 255 if level > CHANNEL_TOLERANCE else 0).histogram()[255]


def same(image, path):
    """The picture at the path shows what the image shows: the same size and
    no pixel apart by more than a shade (differing_pixels)."""
    with Image.open(path) as shown:
        shown = shown.convert("RGB")
    return shown.size == image.size and differing_pixels(image, shown) == 0


def check(build_dir):
    listed = entries()
    problems = []
    names = {entry.picture for entry in listed}
    for picture in sorted(DOCS.rglob("*.png")):
        name = str(picture.relative_to(DOCS))
        if name not in names:
            problems.append(f"docs/{name}: no test makes it (docs/pictures.txt)")
    for entry in listed:
        made = pathlib.Path(build_dir) / entry.made
        if not made.is_file():
            problems.append(f"docs/{entry.picture}: {entry.test} did not make {made}")
        elif not (DOCS / entry.picture).is_file():
            problems.append(f"docs/{entry.picture}: missing")
        elif not same(entry.expected(build_dir), DOCS / entry.picture):
            problems.append(f"docs/{entry.picture}: stale, {entry.test} draws it otherwise now")
    for problem in problems:
        print(problem)
    if problems:
        print(f"tools/doc-pictures.py --update {build_dir} writes them anew")
    return 1 if problems else 0


def update(build_dir):
    for entry in entries():
        target = DOCS / entry.picture
        image = entry.expected(build_dir)
        if target.is_file() and same(image, target):
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        image.save(target, optimize=True)
        print(f"docs/{entry.picture}")
    return 0


def main(args):
    if args == ["--tests"]:
        print("\n".join(sorted({entry.test for entry in entries()})))
        return 0
    if len(args) == 2 and args[0] in ("--check", "--update"):
        return (check if args[0] == "--check" else update)(args[1])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
