"""Damaged and outsized files met by the floor-plan module's commands, as a
designer meets them: a device list whose sheet reaches its last row, a
module box whose XData says 2147483647 port counts, an elevation of 20,000
digits, and a project database cut short. Each command ends as
usual with a plain message; nothing hangs, nothing is lost."""

import os
import pathlib
import sys
import unittest

import openpyxl
from openpyxl.styles import Font

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from test_plan_devices import run as run_app  # noqa: E402
from test_plan_tray import PLAN, app_copy, modules, ok, one_row, runs_of, set_ini  # noqa: E402
from e2e_support import run  # noqa: E402
from test_module_refusals import refused  # noqa: E402

APP = pathlib.Path(os.environ.get("WCS_APP_DIR", "app"))
PLAN_MODULE = "OstrelWeakCurrentPlane_x64.so"
STAGED = (APP / "Sys18" / "acad.rx").exists() and PLAN_MODULE in (APP / "Sys18" / "acad.rx").read_text(encoding="utf-8")

# Two lists of two devices each with rows naming no device among them; the
# first list lands at 30000,9000, the second at 40000,9000.
LIST_RUN = """AddDeviceByExcel
[dialog 325]
press 655
[file] ../Samples/office/long-list.xlsx
select 656 = {sheet}
set 657 = 2
grid 247 edit 1,1 = A
grid 247 edit 1,2 = B
press ok
[end]
{point}
"""
PLACE_LIST = ("open\n../Samples/office/1F.dxf\n" + LIST_RUN.format(sheet="设备清单", point="30000,9000")
              + LIST_RUN.format(sheet="零散编号", point="40000,9000"))
LAST_ROW = 1048576


def write_long_list(app):
    """Two sheets that reach their last row: one formatted there, one with a
    number a user once typed there, below a list with an empty row and a row
    holding a number alone."""
    book = openpyxl.Workbook()
    formatted = book.active
    formatted.title = "设备清单"
    stray = book.create_sheet("零散编号")
    for sheet in (formatted, stray):
        sheet.append(["设备名称", "编号"])
        sheet.append(["FAS模块箱", "MKX1"])
        sheet.append([])
        sheet.append([None, "X9"])
        sheet.append(["FAS模块箱(大)", "MKX2"])
    formatted.cell(row=LAST_ROW, column=1).font = Font(bold=True)
    stray.cell(row=LAST_ROW, column=2, value="备用")
    book.save(app / "Samples" / "office" / "long-list.xlsx")


def with_xdata(drawing, entity_name, holding, groups):
    """The drawing file's text with extended data added at the end of the
    first record of the entity that holds the value (group codes and values
    on lines of their own)."""
    lines = drawing.read_text(encoding="gbk").split("\n")
    records = [i for i in range(0, len(lines) - 1, 2) if lines[i].strip() == "0"] + [len(lines)]
    for start, end in zip(records, records[1:]):
        if lines[start + 1].strip() == entity_name and holding in (line.strip() for line in lines[start:end]):
            added = [line for code, value in groups for line in (str(code), str(value))]
            return "\n".join(lines[:end] + added + lines[end:])
    raise AssertionError(f"no {entity_name} holds {holding}")


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class BadFilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = app_copy()
        write_long_list(cls.app)
        cls.placed = cls.app.parent / "placed.dxf"
        cls.code, cls.out, cls.err = run_app(cls.app, PLACE_LIST, "--save", cls.placed)

    def test_rows_naming_no_device_are_skipped_and_counted_in_one_line(self):
        self.assertEqual(self.code, 0, self.err[-3000:])
        # No row without a name is looked up.
        self.assertNotIn("未找到设备", self.out)
        # The formatted sheet: its list ends at its last row with data, so
        # the empty row and the number alone are skipped. The other sheet:
        # its list runs from row 2 to the stray number, and every row of it
        # but the two named ones is skipped.
        skipped = [line.strip() for line in self.out.splitlines() if line.strip().startswith("已跳过")]
        self.assertEqual(skipped, ["已跳过2个设备名称为空的行.",
                                   "已跳过%d个设备名称为空的行." % ((LAST_ROW - 2 + 1) - 2)])
        lines = [line.strip() for line in self.placed.read_text(encoding="gbk").splitlines()]
        records = [lines[i + 1] for i in range(0, len(lines) - 1, 2) if lines[i] == "0"]
        self.assertEqual(records.count("OSTRELRDDEVICE"), 4)

    def test_a_module_box_saying_2147483647_port_counts_opens_its_dialog(self):
        damaged = self.app.parent / "damaged-box.dxf"
        damaged.write_text(with_xdata(self.placed, "OSTRELRDDEVICE", "FAS模块箱", [
            (1001, "Mk_App"), (1070, 1), (1071, 2), (1000, "A"), (1071, 2147483647), (1000, "x"),
            (1071, 2147483647), (1040, 1.5)]), encoding="gbk")
        script = f"open\n{damaged}\nFASMkDeviceLink\n30000,9200\n[dialog 268]\nexpect 416 1,1 = 0\npress cancel\n[end]\n"
        code, out, err = run_app(self.app, script)
        self.assertEqual(code, 0, err[-3000:])
        self.assertNotIn("ui: error", err)
        self.assertNotIn("选择的实体不是模块箱", out)

    def test_an_elevation_of_20000_digits_is_refused_by_the_dialog(self):
        # With a letter the text is no number; without, no real number holds
        # it (a tray at an infinite elevation could not be saved).
        app = app_copy()
        for n, elevation in enumerate(("3" * 20000 + "a", "3" * 20000)):
            set_ini(app, "BridgeDlg", one_row())
            script = ("DrawBridge\n[dialog 236]\ngrid 247 edit 1,2 = %s\n[end]\n1000,8400\n[message] press ok\n\n"
                      % elevation)
            # Each run its own file: --save replaces no earlier run's.
            result = run(script, modules=modules(app), drawing=str(PLAN), save=f"out{n}.dxf", workdir=app / "Sys18")
            ok(self, result)
            self.assertIn("标高数据无效!", result.err)
            self.assertEqual(runs_of(result.path(f"out{n}.dxf")), [])

    def test_a_project_database_cut_short_is_reported_once_with_its_path(self):
        app = app_copy()
        database = app / "Database" / "WeakCurrent.db"
        with open(database, "r+b") as file:
            file.truncate(database.stat().st_size // 4)
        script = "InsertDevice\n[dialog 242]\npress cancel\n[end]\nInsertDevice\n[dialog 242]\npress cancel\n[end]\n"
        result = run(script, modules=modules(app), drawing=str(PLAN), workdir=app / "Sys18")
        # Said once, it fails the run once.
        refused(self, result, f"InsertDevice: the project database {database} cannot serve, lists and records stay "
                              "empty: the file is damaged or cut short")
        self.assertEqual(result.out.count("工程数据库"), 1, result.out[-3000:])
        self.assertIn(str(database), result.out)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
