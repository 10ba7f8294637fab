#!/usr/bin/env python3
"""Writes the scripts that build and work a station plan in cadhost, one
script per step, into a folder:

  make_station.py SCALE FOLDER

The plan at scale 1: 100 rows of 50 smoke detectors (5,000), 6 m apart,
each row beside a tray run along it and every row's tray joined to a spine
tray; scale 4 has 400 rows (20,000 detectors). The steps, each run on the
drawing the step before it saved:

  trays.scr                   the tray runs (DrawBridge)
  InsertByLine.scr            the detectors, one row at a time
  JoinDeviceToBridgeAndCurve.scr  every row's detectors joined to its tray
  NumberDevice.scr            every row numbered by coordinates
  ListWcQuantities.scr        the quantity table of the whole plan

time_steps.sh beside this file runs them and times each step."""

import pathlib
import sys

DETECTORS_PER_ROW = 50
ROWS_AT_SCALE_1 = 100
ROW_LENGTH = 300000.0  # drawing units (mm at 1:1): 50 detectors 6 m apart
ROW_PITCH = 8000.0
TRAY_OFFSET = 1500.0  # the tray runs this far above its row of detectors
SPINE_X = -3000.0

DETECTOR = ("[dialog 242]\ntree 472 select 所有分类/火灾自动报警系统/火灾探测器/感烟探测器\nclick 1024\npress ok\n[end]\n"
            "[dialog 276]\ncheck 528 on\nset 430 = %d\nselect 517 = 1/2间距\ncheck 530 off\npress ok\n[end]\n"
            % DETECTORS_PER_ROW)


def row_y(row):
    return row * ROW_PITCH


def trays(rows):
    lines = ["DrawBridge\n[dialog 236]\ncheck 380 off\n[end]\n%g,%g\n%g,%g\n\n"
             % (SPINE_X, row_y(0) + TRAY_OFFSET, SPINE_X, row_y(rows - 1) + TRAY_OFFSET)]
    for row in range(rows):
        y = row_y(row) + TRAY_OFFSET
        lines.append("DrawBridge\n%g,%g\n%g,%g\n\n" % (SPINE_X, y, ROW_LENGTH, y))
    return "".join(lines)


def insert_by_line(rows):
    return "".join("InsertByLine\n%s0,%g\nhover %g,%g\n%g,%g\n" % (DETECTOR, row_y(row), ROW_LENGTH, row_y(row),
                                                                   ROW_LENGTH, row_y(row))
                   for row in range(rows))


def row_window(row):
    """A window around the row's detectors that leaves its tray out."""
    y = row_y(row)
    return "w %g,%g %g,%g" % (-1000, y - 1000, ROW_LENGTH + 1000, y + 1000)


def join_to_trays(rows):
    """Each row's detectors, then its tray by a crossing window over it."""
    middle = ROW_LENGTH / 2
    return "".join("JoinDeviceToBridgeAndCurve\n%s\n\nc %g,%g %g,%g\n\n"
                   % (row_window(row), middle - 1000, row_y(row) + TRAY_OFFSET - 500, middle + 1000,
                      row_y(row) + TRAY_OFFSET + 500) for row in range(rows))


def number_rows(rows):
    first = ROW_LENGTH / DETECTORS_PER_ROW / 2
    return "".join("NumberDevice\n%g,%g\n[dialog 261]\nset 460 = R%d-\ncheck 470 on\npress ok\n[end]\nR\n%s\n\n"
                   % (first, row_y(row), row + 1, row_window(row)) for row in range(rows))


def quantities(rows):
    top = row_y(rows - 1) + ROW_PITCH
    return ("ListWcQuantities\n[dialog CMaterialTakeOffDlg]\npress ok\n[end]\n%g,%g\n%g,%g\n%g,%g\n"
            % (SPINE_X - 1000, -ROW_PITCH, ROW_LENGTH + 1000, top, ROW_LENGTH + 20000, 0))


STEPS = (("trays", trays), ("InsertByLine", insert_by_line), ("JoinDeviceToBridgeAndCurve", join_to_trays),
         ("NumberDevice", number_rows), ("ListWcQuantities", quantities))


def main():
    if len(sys.argv) != 3 or not sys.argv[1].isdigit() or int(sys.argv[1]) < 1:
        sys.exit("usage: make_station.py SCALE FOLDER")
    rows = ROWS_AT_SCALE_1 * int(sys.argv[1])
    folder = pathlib.Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in STEPS:
        (folder / (name + ".scr")).write_text(make(rows), encoding="utf-8")
    print(" ".join(name for name, _ in STEPS))


if __name__ == "__main__":
    main()
