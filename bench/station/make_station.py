#!/usr/bin/env python3
"""Writes the scripts that build and work a station plan in cadhost, one
script per step, into a folder:

  make_station.py SCALE FOLDER

(make_station.py --side names the steps whose drawing the next step does
not take.)
The plan at scale 1: 100 rows of 50 smoke detectors (5,000), 6 m apart, a
tray along each row in ten runs and a spine joining the rows' first runs in
runs from row to row (1,099 tray runs), and five cabinets in the control
room beside the spine, each piped to it. A controller in each cabinet holds
loops of up to 150 detectors (three rows): 34 loops. Scale 4 has 400 rows
(20,000 detectors, 4,399 tray runs, 134 loops). The steps, each run on the
drawing the step before it saved (the drawing of step NAME is FOLDER/NAME.dxf):

  plan.scr                    the tray runs (DrawBridge), the cabinets and their pipes
  InsertByLine.scr            the detectors, one row at a time
  JoinWholePlan.scr           the same join as one command over every row, on the
                              detectors' drawing; its drawing goes no further
  JoinDeviceToBridgeAndCurve.scr  every row's detectors joined to its tray, a
                              command a row
  NumberDevice.scr            every row numbered by coordinates
  EditRdRoom.scr              a controller mounted in every cabinet
  RelationPanel.scr           in the relation panel: the controllers linked to the
                              FAS top, their loops added and filled by windows
  CalculateLinkCable.scr      library cables on every link, then the lengths
  BIMOutput.scr               the whole plan exported to the BIM database
  PlaneToSystem.scr           the system drawing of the first detector's network
  DWGCOMPARE.scr              the plan compared with the numbered plan

time_steps.sh beside this file runs them and times each step."""

import math
import pathlib
import sys

DETECTORS_PER_ROW = 50
ROWS_AT_SCALE_1 = 100
ROW_LENGTH = 300000.0  # drawing units (mm at 1:1): 50 detectors 6 m apart
ROW_PITCH = 8000.0
TRAY_OFFSET = 1500.0  # the tray runs this far above its row of detectors
SPINE_X = -3000.0
RUNS_PER_ROW = 10
CONTROLLERS = 5
ROWS_PER_LOOP = 3  # 150 detectors, as a loop of the controller takes
CABINET_X = -8000.0
CABINET_PITCH = 1200.0
CABINET_SIZE = (600, 800, 2000)  # width, depth, height; the outline centred on the point
CONTROLLER_NUMBER = "AL%d"
CONTROLLER = "火灾报警控制器(柜式)"
CONTROLLER_LABEL = CONTROLLER + "-" + CONTROLLER_NUMBER
COMPARED_WITH = "NumberDevice"

DETECTOR = ("[dialog 242]\ntree 472 select 所有分类/火灾自动报警系统/火灾探测器/感烟探测器\nclick 1024\npress ok\n[end]\n"
            "[dialog 276]\ncheck 528 on\nset 430 = %d\nselect 517 = 1/2间距\ncheck 530 off\npress ok\n[end]\n"
            % DETECTORS_PER_ROW)


def row_y(row):
    return row * ROW_PITCH


def tray_y(row):
    return row_y(row) + TRAY_OFFSET


def cabinet_point(cabinet):
    return CABINET_X, tray_y(0) + cabinet * CABINET_PITCH


def cabinet_pick(cabinet):
    """A point on the cabinet's outline away from its pipe."""
    x, y = cabinet_point(cabinet)
    return x, y + CABINET_SIZE[1] / 2


def draw_run(start, end):
    return "DrawBridge\n%g,%g\n%g,%g\n\n" % (start + end)


def tray_runs(rows):
    """Each row's tray from the spine to its end in equal runs, and the
    spine from each row's tray to the next."""
    step = (ROW_LENGTH - SPINE_X) / RUNS_PER_ROW
    runs = [((SPINE_X + step * i, tray_y(row)), (SPINE_X + step * (i + 1), tray_y(row)))
            for row in range(rows) for i in range(RUNS_PER_ROW)]
    runs += [((SPINE_X, tray_y(row)), (SPINE_X, tray_y(row + 1))) for row in range(rows - 1)]
    return runs


def plan(rows):
    """The trays, then the cabinets, each piped to the spine."""
    runs = tray_runs(rows)
    lines = ["DrawBridge\n[dialog 236]\ncheck 380 off\n[end]\n%g,%g\n%g,%g\n\n" % (runs[0][0] + runs[0][1])]
    lines += [draw_run(*run) for run in runs[1:]]
    for cabinet in range(CONTROLLERS):
        x, y = cabinet_point(cabinet)
        lines.append("DefineJiGui\n%d\n%d\n%d\n弱电机柜\n%g,%g\n" % (CABINET_SIZE + (x, y)))
        lines.append("FreePipe\n[dialog 258]\nselect 446 = 阻燃PVC管\n[end]\n%g,%g\n%g,%g\n\n" % (x, y, SPINE_X, y))
    return "".join(lines)


def insert_by_line(rows):
    return "".join("InsertByLine\n%s0,%g\nhover %g,%g\n%g,%g\n" % (DETECTOR, row_y(row), ROW_LENGTH, row_y(row),
                                                                   ROW_LENGTH, row_y(row))
                   for row in range(rows))


def window(first_row, last_row):
    """A window around the rows' detectors that leaves their trays out."""
    return "w %g,%g %g,%g" % (-1000, row_y(first_row) - 1000, ROW_LENGTH + 1000, row_y(last_row) + 1000)


def join_to_trays(rows):
    """Each row's detectors, then the runs of its tray by a crossing window
    along them that misses the spine."""
    return "".join("JoinDeviceToBridgeAndCurve\n%s\n\nc %g,%g %g,%g\n\n"
                   % (window(row, row), SPINE_X + 1000, tray_y(row) - 500, ROW_LENGTH - 1000, tray_y(row) + 500)
                   for row in range(rows))


def join_whole_plan(rows):
    """Every detector, then the runs of every row's tray by one crossing
    window along them that misses the spine."""
    return ("JoinDeviceToBridgeAndCurve\n%s\n\nc %g,%g %g,%g\n\n"
            % (window(0, rows - 1), SPINE_X + 1000, tray_y(0) - 500, ROW_LENGTH - 1000, tray_y(rows - 1) + 500))


def number_rows(rows):
    first = ROW_LENGTH / DETECTORS_PER_ROW / 2
    return "".join("NumberDevice\n%g,%g\n[dialog 261]\nset 460 = R%d-\ncheck 470 on\npress ok\n[end]\nR\n%s\n\n"
                   % (first, row_y(row), row + 1, window(row, row)) for row in range(rows))


def mount_controllers(rows):
    """A cabinet controller from the library in every cabinet, numbered."""
    script = []
    for cabinet in range(CONTROLLERS):
        number = CONTROLLER_NUMBER % (cabinet + 1)
        script.append("EditRdRoom\n%g,%g\n[dialog 302]\nclick 550\n[dialog 329]\n"
                      "tree 472 select 所有分类/火灾自动报警系统/控制器及电源\ncheck 675 off\n"
                      "grid 247 select 4,1\nclick ok\n[end]\n" % cabinet_pick(cabinet))
        script.append("expect 600 1,2 = %s\ngrid 600 dblclick 1,1\n[dialog 308]\nset 393 = %s\nclick ok\n[end]\n"
                      "expect 600 1,1 = %s\nclick ok\n[end]\n" % (CONTROLLER, number, number))
    return "".join(script)


def loops(rows):
    """(controller, loop number, first row, last row) of every loop: the
    rows in threes, the loops dealt to the controllers in turn."""
    count = math.ceil(rows / ROWS_PER_LOOP)
    return [(loop % CONTROLLERS + 1, loop // CONTROLLERS + 1, loop * ROWS_PER_LOOP,
             min(rows, (loop + 1) * ROWS_PER_LOOP) - 1) for loop in range(count)]


def relation_panel(rows):
    """The controllers picked in their cabinets under the FAS top, then
    every loop added to its controller and its rows taken by a window."""
    # The panel shows an empty tree for the drawing named on the command
    # line until its refresh button is pressed.
    lines = ["[panel 系统关系] show\n[dialog 290]\nclick 606\ntree 578 rclick FAS -> 连接子设备\nP\n"]
    for cabinet in range(CONTROLLERS):
        lines.append("%g,%g\n[dialog 302]\ngrid 600 select 1,1\npress ok\n[end]\n" % cabinet_pick(cabinet))
    lines.append("\n[resume]\n")
    for controller, loop, first_row, last_row in loops(rows):
        parent = "FAS/" + CONTROLLER_LABEL % controller
        lines.append("tree 578 rclick %s -> 添加回路\n[dialog 295]\nset 434 = 回路%d\npress ok\n[end]\n"
                     "tree 578 rclick %s/回路%d -> 添加设备\nS\n%s\n\n[resume]\n"
                     % (parent, loop, parent, loop, window(first_row, last_row)))
    lines.append("[end]\n")
    return "".join(lines)


def link_cables(rows):
    """Every link of a detector to its loop selected for the library's cables,
    then the lengths."""
    links = rows * DETECTORS_PER_ROW
    return ("CalculateLinkCable\n[dialog 259]\ngrid 247 select 1,1 %d,5\npress 399\n"
            "expect 247 1,4 = ZR-RVS,2x1.5,1\npress 396\npress cancel\n[end]\n" % links)


def bim_output(rows):
    return "BIMOutput\nA\n"


def plane_to_system(rows):
    """The tree from the first detector of the first row, below the plan."""
    return "aaa\n%g,%g\n%g,%g\n" % (ROW_LENGTH / DETECTORS_PER_ROW / 2, row_y(0), 0, -10 * ROW_PITCH)


def compare(folder):
    """The plan beside the numbered plan, opened second and chosen as the
    drawing to compare with."""
    def script(rows):
        return ("OPEN\n%s\nDWGSF\n[dialog 208]\nselect 232 = %s.dxf\npress ok\n[end]\nDWGCOMPARE\n"
                % ((folder / (COMPARED_WITH + ".dxf")).resolve(), COMPARED_WITH))
    return script


# Steps whose drawing the next step does not take: it takes the one before.
SIDE_STEPS = ("JoinWholePlan",)
STEPS = (("plan", plan), ("InsertByLine", insert_by_line), ("JoinWholePlan", join_whole_plan),
         ("JoinDeviceToBridgeAndCurve", join_to_trays),
         ("NumberDevice", number_rows), ("EditRdRoom", mount_controllers), ("RelationPanel", relation_panel),
         ("CalculateLinkCable", link_cables), ("BIMOutput", bim_output), ("PlaneToSystem", plane_to_system))


def write_scripts(scale, folder):
    """Writes every step's script; answers the steps' names in order."""
    rows = ROWS_AT_SCALE_1 * scale
    folder.mkdir(parents=True, exist_ok=True)
    steps = STEPS + (("DWGCOMPARE", compare(folder)),)
    for name, make in steps:
        (folder / (name + ".scr")).write_text(make(rows), encoding="utf-8")
    return [name for name, _ in steps]


def main():
    if sys.argv[1:] == ["--side"]:
        print(" ".join(SIDE_STEPS))
        return
    if len(sys.argv) != 3 or not sys.argv[1].isdigit() or int(sys.argv[1]) < 1:
        sys.exit("usage: make_station.py SCALE FOLDER | make_station.py --side")
    print(" ".join(write_scripts(int(sys.argv[1]), pathlib.Path(sys.argv[2]))))


if __name__ == "__main__":
    main()
