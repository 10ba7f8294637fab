"""The table editor, the CSV export and import and the extraction of a
table drawn with lines and texts, driven from scripts in cadhost.

The first run furnishes part of the sample plan with devices, counts them
into a quantity table (ListWcQuantities) and opens the editor on it through
a test module, as the table's double-click handler does: cells edited, a
row inserted, a column appended, both pickers and an other item of the seed
catalog, then OK; a second session of edits ends with Cancel and changes
nothing. The table goes out to a CSV file (read back here with Python's csv
in GBK) and comes in again as a new table. The second run reopens the saved
drawing and lists the table again; a third draws a table as lines and loose
texts and extracts it. The drawings are read with ezdxf's plain reader and
rendered."""

import csv
import os
import pathlib
import re
import shutil
import subprocess
import sys
import unittest

from e2e_support import SOURCE_DIR, copy_app, png_colours, read_dxf
from test_guide_typed import TypingTerminal

EDITOR_PROBE = os.environ.get("TABLE_EDITOR_PROBE", "")

# The sample plan with its first devices: cameras, smoke detectors, a card
# reader, speakers and outlets.
PLAN = (SOURCE_DIR / "samples" / "demo.scr").read_text(encoding="utf-8").split(
    "; Smoke detectors along the north offices")[0]

TAKE_OFF = """ListWcQuantities
[dialog 258]
press ok
[end]
-1000,-1000
42000,17000
45000,16000
LISTDWGTABLE
"""

EDIT_AND_APPLY = """EDITDWGTABLE
[dialog 250]
expect 247 0,0 = 子系统
expect 247 0,3 = 工程名称
grid 247 edit 1,3 = 改过的名称
grid 247 rclick 2,3 -> 插入行
grid 247 edit 2,3 = 手工添加的行
grid 247 edit 2,6 = 4
grid 247 rclick 1,4 -> 添加列
grid 247 edit 0,8 = 价格
grid 247 select 1,3 2,3
press 268
[dialog 252]
set 270 = 通信
press ok
[end]
press 269
[dialog 251]
select 271 = 线缆
press ok
[end]
press 262
[dialog 2254]
tree 207 select 所有分类/土建配合/孔洞及封堵
expect 206 2,1 = 防火封堵
grid 206 select 2,1
set 435 = 2.5
press ok
[end]
render {dialog}
press ok
[end]
LISTDWGTABLE
EDITDWGTABLE
[dialog 250]
grid 247 rclick 1,3 -> 删除行
grid 247 edit 1,3 = 不该留下
check 264 off
press cancel
[end]
LISTDWGTABLE
SAVEAS
{edited}
"""

EXPORT_IMPORT = """ExportTable
{pick}
[file] {csv}
ImportTable
[file] {csv}
45000,-20000
LISTDWGTABLE
SAVEAS
{imported}
"""

# Seven columns and a totals line without a number, as texts between lines;
# two texts side by side make one cell.
LINES_AND_TEXTS = [((0, 0), (230, 0)), ((0, 8), (230, 8)), ((0, 18), (230, 18)), ((0, 28), (230, 28)),
                   ((0, 38), (230, 38)), ((0, 0), (0, 38)), ((230, 0), (230, 38))]
TEXTS = [((2, 30), "序号"), ((32, 30), "图例"), ((62, 30), "工程名称"), ((102, 30), "规格及型号"), ((142, 30), "单位"),
         ((172, 30), "数量"), ((202, 30), "备注"),
         ((2, 20), "1"), ((62, 20), "感烟"), ((69.2, 20), "探测器"), ((102, 20), "JTY-GD"), ((142, 20), "只"),
         ((172, 20), "12"), ((202, 20), "吊顶"),
         ((2, 10), "2"), ((62, 10), "线槽"), ((102, 10), "100x50"), ((142, 10), "m"), ((172, 10), "35.5"),
         ((62, 2), "合计")]


def extraction_script(saved):
    script = "".join("LINE\n%g,%g\n%g,%g\n\n" % (a + b) for a, b in LINES_AND_TEXTS)
    script += "".join("TEXT\n%g,%g\n3.5\n0\n%s\n" % (x, y, text) for (x, y), text in TEXTS)
    return script + """ExtractTextTable
w -10,-10 240,40

[dialog 255]
expect 247 0,2 = 工程名称
expect 247 1,2 = 感烟探测器
expect 247 2,4 = m
grid 247 edit 2,4 = 米
press ok
[end]
0,-100
LISTDWGTABLE
SAVEAS
{saved}
""".format(saved=saved)


def tables(text):
    """Each listing of LISTDWGTABLE: {(row, column): (text, data)} and the
    table's name."""
    found = []
    for block in re.findall(r"((?:\[tableeditor\] cell .*\n)+)\[tableeditor\] table (\S+)", text):
        cells = {}
        for m in re.finditer(r"\[tableeditor\] cell (\d+),(\d+)=(.*)\|(.*)", block[0]):
            cells[(int(m.group(1)), int(m.group(2)))] = (m.group(3), m.group(4).rstrip("\r"))
        found.append((cells, block[1]))
    return found


def column(cells, c, data=False):
    rows = max(r for r, _ in cells) + 1
    return [cells[(r, c)][1 if data else 0] for r in range(rows)]


class TableEditingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app("cadhost-tableedit-")
        cls.release = cls.app / "Sys18"
        # In the release folder the module finds the application folder's
        # settings and project database as the system's modules do.
        probe = cls.release / pathlib.Path(EDITOR_PROBE).name
        shutil.copy(EDITOR_PROBE, probe)
        with open(cls.release / "acad.rx", "a", encoding="utf-8") as rx:
            rx.write(str(probe) + "\n")
        cls.out = cls.app.parent
        cls.edited = cls.out / "edited.dxf"
        cls.csv = cls.out / "工程数量表.csv"
        script = PLAN + TAKE_OFF + EDIT_AND_APPLY.format(dialog=cls.out / "editor.png", edited=cls.edited)
        script += EXPORT_IMPORT.format(pick="45000,15900", csv=cls.csv, imported=cls.out / "imported.dxf")
        cls.first = cls.cadhost(script, "first", render=cls.out / "imported.png")
        cls.reopened = cls.cadhost("LISTDWGTABLE\n", "reopened", drawing=cls.edited, render=cls.out / "edited.png")
        cls.extracted = cls.cadhost(extraction_script(cls.out / "extracted.dxf"), "extracted",
                                    render=cls.out / "extracted.png")

    @classmethod
    def cadhost(cls, script, name, drawing=None, render=None):
        (cls.out / (name + ".scr")).write_text(script, encoding="utf-8")
        args = [str(cls.release / "cadhost"), "--script", str(cls.out / (name + ".scr"))]
        if render:
            args += ["--render", str(render)]
        if drawing:
            args.append(str(drawing))
        done = subprocess.run(args, cwd=cls.release, capture_output=True, timeout=600)
        return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8", "replace")

    def ok(self, run):
        code, out, err = run
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        return out

    def test_the_editor_applies_cells_rows_columns_pickers_and_an_other_item(self):
        out = self.ok(self.first)
        listed = tables(out)
        self.assertGreaterEqual(len(listed), 4, out[-3000:])
        counted, edited, after_cancel = listed[0][0], listed[1][0], listed[2][0]
        rows = max(r for r, _ in counted) + 1
        self.assertEqual(column(counted, 1)[0], "工程名称")
        names = column(edited, 1)
        self.assertEqual(names[1], "改过的名称")
        self.assertEqual(names[2], "手工添加的行")
        self.assertEqual(names[3:rows + 1], column(counted, 1)[2:])
        # The other item comes last, laid out without a legend column.
        self.assertEqual([edited[(rows + 1, c)][0] for c in range(1, 6)], ["防火封堵", "阻火包", "平方米", "2.5", ""])
        self.assertEqual(edited[(rows + 1, 0)][1], "孔洞及封堵")
        self.assertEqual(edited[(rows + 1, 1)][1], "其他材料类型")
        self.assertEqual(column(edited, 0)[1:], [str(n) for n in range(1, rows + 2)])
        self.assertEqual(edited[(0, 6)][0], "价格")
        self.assertEqual(edited[(1, 0)][1], "通信")
        self.assertEqual(edited[(2, 0)][1], "通信")
        self.assertEqual(edited[(2, 1)][1], "线缆")
        self.assertEqual(edited[(2, 2)][1], "1")
        self.assertEqual(edited[(3, 0)][1], counted[(2, 0)][1])
        self.assertEqual(after_cancel, edited)
        self.assertTrue((self.out / "editor.png").stat().st_size > 5000)

    def test_the_edited_table_is_saved_and_reopened_whole(self):
        edited = tables(self.ok(self.first))[1][0]
        reopened = tables(self.ok(self.reopened))
        self.assertEqual(len(reopened), 1)
        self.assertEqual(reopened[0][0], edited)
        doc = read_dxf(self.edited)
        [table] = doc.modelspace().query("OSTRELDWGREGIONTABLE")
        strings = [tag.value for sub in table.xtags.subclasses for tag in sub if tag.code == 1]
        for text in ("改过的名称", "手工添加的行", "防火封堵", "价格"):
            self.assertTrue(any(text in s for s in strings), text)
        self.assertFalse(any("不该留下" in s for s in strings))
        self.assertGreater(len(png_colours(self.out / "edited.png")), 2)

    def test_export_writes_gbk_lines_that_import_draws_again(self):
        out = self.ok(self.first)
        self.assertIn("工程数量表导出成功.", out)
        raw = self.csv.read_bytes()
        self.assertIn(b"\r\n", raw)
        self.assertNotIn(b"\xef\xbb\xbf", raw[:3])
        with open(self.csv, encoding="gbk", newline="") as f:
            lines = list(csv.reader(f))
        edited = tables(out)[1][0]
        rows = max(r for r, _ in edited) + 1
        self.assertEqual(len(lines), rows - 1)
        for r, line in enumerate(lines, start=1):
            self.assertEqual(len(line), 6, line)
            self.assertEqual(line[5], "")
            self.assertEqual(line[:3], [edited[(r, c)][0] for c in (1, 2, 3)])
            self.assertEqual(float(line[3]), float(edited[(r, 4)][0] or 0))
            self.assertRegex(line[3], r"^\d+\.\d\d$")
        imported = tables(out)[3][0]
        self.assertEqual(column(imported, 1), column(edited, 1))
        self.assertEqual(column(imported, 5), column(edited, 5))
        doc = read_dxf(self.out / "imported.dxf")
        self.assertEqual(len(doc.modelspace().query("OSTRELDWGTABLE")), 1)
        self.assertEqual(doc.layers.get("材料表").color, 7)

    def test_a_table_of_lines_and_texts_becomes_a_quantity_table(self):
        out = self.ok(self.extracted)
        [(cells, name)] = tables(out)
        self.assertEqual(column(cells, 1), ["工程名称", "感烟探测器", "线槽"])
        self.assertEqual([cells[(1, c)][0] for c in range(6)], ["1", "感烟探测器", "JTY-GD", "只", "12", "吊顶"])
        self.assertEqual([cells[(2, c)][0] for c in range(6)], ["2", "线槽", "100x50", "米", "35.5", ""])
        doc = read_dxf(self.out / "extracted.dxf")
        [table] = doc.modelspace().query("OSTRELDWGTABLE")
        self.assertEqual(len(doc.modelspace().query("TEXT")), len(TEXTS) + 1)  # and the new table's title
        self.assertGreater(len(png_colours(self.out / "extracted.png")), 2)

    def test_an_export_onto_an_earlier_file_replaces_it_only_when_told_and_says_so(self):
        """Run again, ExportTable meets an earlier CSV: unanswered, the
        question keeps it, the command line says that nothing was exported
        and the run fails; a script that expects it goes on; answered yes,
        the file is replaced. A cancelled dialog is the user's choice: it
        writes nothing, says nothing and the run goes on."""
        self.ok(self.first)
        target = self.out / "again.csv"
        export = "ExportTable\n45000,15900\n{mark}[file] {file}\n{answer}"
        old, exported = b"old\r\n", self.csv.read_bytes()
        not_exported = "工程数量表未导出."
        cases = [
            # what, the mark, the file answer, the answer, the exit status, the file after,
            # what the run says, what it does not
            ("unanswered", "", target, "", 1, old,
             [not_exported, f"cadhost: {target} exists and was not replaced\n",
              "cadhost: ExportTable: 工程数量表未导出: "], []),
            ("expected to be kept", "[refused] ", target, "", 0, old,
             [not_exported, f"cadhost: refused as expected: {target} exists and was not replaced\n"], []),
            ("answered yes", "", target, "[message] press yes\n", 0, exported, ["工程数量表导出成功."], []),
            ("cancelled", "", "*cancel*", "", 0, old, [], [not_exported, "工程数量表导出成功."]),
        ]
        for what, mark, file, answer, code, after, said, unsaid in cases:
            with self.subTest(what):
                target.write_bytes(old)
                done = self.cadhost(export.format(mark=mark, file=file, answer=answer), "again", drawing=self.edited)
                self.assertEqual(done[0], code, done[2])
                self.assertEqual(target.read_bytes(), after)
                for text in said:
                    self.assertIn(text, done[1] + done[2])
                for text in unsaid:
                    self.assertNotIn(text, done[1] + done[2])

    def test_at_the_terminal_a_kept_file_is_said(self):
        """Enter or Ctrl+D at the question keeps the earlier file, and the
        command line says that nothing was exported."""
        self.ok(self.first)
        target = self.out / "typed.csv"
        for name, key in [("Enter", b"\n"), ("Ctrl+D", b"\x04")]:
            with self.subTest(name):
                target.write_bytes(b"old\r\n")
                term = TypingTerminal(self.release, [str(self.edited)], self.out / "typed-errors.txt")
                self.addCleanup(term.close)
                term.read_until("Command: ")
                term.type(f"ExportTable\n45000,15900\n{target}\n")
                term.read_until("要替换它吗?")
                term.type(key)
                term.read_until("工程数量表未导出.")
                shown = term.finish()
                self.assertEqual(term.host.returncode, 0, shown[-2000:])
                self.assertNotIn("工程数量表导出成功.", shown)
                self.assertEqual(target.read_bytes(), b"old\r\n")

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
