"""The legend, refresh, relation-list and room tables on the sample plan
furnished by the demo script, its fourteen rooms made rooms
(DefineLocationExtent from the building description): the take-off table of
the floor, a catalog item's row added to it as the table editor adds one
(through a test module), UpdateGCSLB; the device legend of the floor, the
card reader moved out of it, UpdateDeviceLegendTable; DingEList and Sbclb
over the refreshed quantity table with the seed catalog's relations;
ListDeviceTypes over the floor. The drawing is saved and read with ezdxf's
plain reader, then reopened: its legend refreshed again from the region it
kept, and the legend and the room table rendered alone to PNG."""

import json
import os
import pathlib
import re
import sqlite3
import subprocess
import sys
import unittest

from e2e_support import SOURCE_DIR, copy_app, png_colours, read_dxf

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from test_device_entities import read_entities  # noqa: E402

PROBE = os.environ.get("TABLE_REFRESH_PROBE", "")
BUILDING = json.loads((SOURCE_DIR / "samples" / "office" / "building.json").read_text(encoding="utf-8"))
FLOOR = (-1000, -1000, 44000, 18000)

# Where the tables go: left-top corners far apart, the room table below.
QUANTITY_AT = (50000, 16000)
LEGEND_AT = (200000, 16000)
NORMS_AT = (300000, 16000)
MATERIALS_AT = (400000, 16000)
ROOMS_AT = (0, -60000)
CARD_READER = (16200, 9000)
MOVED_BY = -40000


def on_left_edge(corner):
    """A point on the left edge of a table placed at the corner."""
    return f"{corner[0]},{corner[1] - 1000}"


def around(corner):
    """A crossing window over that point."""
    x, y = corner[0], corner[1] - 1000
    return f"c {x - 10},{y + 10} {x + 10},{y - 10}"


ROOMS = "".join(f"DefineLocationExtent\nC\n{r['box'][0]},{r['box'][1]}\n{r['box'][2]},{r['box'][3]}\nI\n{r['name']}\n"
                for r in BUILDING["rooms"])

TABLES = f"""ListWcQuantities
[dialog 258]
press ok
[end]
{FLOOR[0]},{FLOOR[1]}
{FLOOR[2]},{FLOOR[3]}
{QUANTITY_AT[0]},{QUANTITY_AT[1]}
HANDROW
{on_left_edge(QUANTITY_AT)}
LISTTABLES
UpdateGCSLB
{around(QUANTITY_AT)}

DeviceLegendTable
{FLOOR[0]},{FLOOR[1]}
{FLOOR[2]},{FLOOR[3]}
{LEGEND_AT[0]},{LEGEND_AT[1]}
LISTTABLES
MOVE
c {CARD_READER[0] - 50},{CARD_READER[1] - 50} {CARD_READER[0] + 50},{CARD_READER[1] + 50}

0,0
0,{MOVED_BY}
UpdateDeviceLegendTable
{around(LEGEND_AT)}

DingEList
{on_left_edge(QUANTITY_AT)}
{NORMS_AT[0]},{NORMS_AT[1]}
Sbclb
{on_left_edge(QUANTITY_AT)}
{MATERIALS_AT[0]},{MATERIALS_AT[1]}
ListDeviceTypes
w {FLOOR[0]},{FLOOR[1]} {FLOOR[2]},{FLOOR[3]}

{ROOMS_AT[0]},{ROOMS_AT[1]}
LISTTABLES
SAVEAS
{{tables}}
"""

# Everything but one table erased by windows, for its picture (the room
# table's text is 350 x 100 units high: it reaches far).
KEEP_LEGEND = ("ERASE\nw -9000,-9000 190000,50000\nw 290000,-9000 900000,50000\n"
               "w -100000,-90000000 90000000,-8000\n\n")
KEEP_ROOMS = "ERASE\nw -9000,-9000 900000,50000\nw -100000,-50000 100000,-8000\n\n"


def listings(out):
    """Each LISTTABLES listing: handle -> (name, {(row, column): text})."""
    found = []
    for block in out.split("[tables] listed")[:-1]:
        tables = {}
        for handle, name in re.findall(r"\[tables\] table (\w+) ?(.*)", block):
            tables[handle] = (name.rstrip("\r"), {})
        for handle, r, c, text in re.findall(r"\[tables\] (\w+) cell (\d+),(\d+)=(.*)", block):
            tables[handle][1][(int(r), int(c))] = text.rstrip("\r")
        found.append(tables)
    return found


def rows_of(cells):
    """The table's rows as lists of texts, the header first."""
    if not cells:
        return []
    rows, columns = max(r for r, _ in cells) + 1, max(c for _, c in cells) + 1
    return [[cells[(r, c)] for c in range(columns)] for r in range(rows)]


def named(listing, name):
    return [rows_of(cells) for table_name, cells in listing.values() if table_name == name]


def amount(value):
    """A number as the lists print it: two decimals, trailing zeros dropped."""
    return f"{value:.2f}".rstrip("0").rstrip(".")


class LegendTablesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app("cadhost-legend-")
        cls.release = cls.app / "Sys18"
        with open(cls.release / "acad.rx", "a", encoding="utf-8") as rx:
            rx.write(PROBE + "\n")
        demo = (SOURCE_DIR / "samples" / "demo.scr").read_text(encoding="utf-8").split("; The whole floor")[0]
        cls.out = cls.app.parent
        cls.saved = cls.out / "tables.dxf"
        cls.done = cls.cadhost(demo + ROOMS + TABLES.format(tables=cls.saved))
        cls.again = cls.cadhost(f"open\n{cls.saved}\nUpdateDeviceLegendTable\n{around(LEGEND_AT)}\n\nLISTTABLES\n"
                                + KEEP_LEGEND, "--render", cls.out / "legend.png")
        cls.rooms_picture = cls.cadhost(f"open\n{cls.saved}\n" + KEEP_ROOMS, "--render", cls.out / "rooms.png")
        cls.lists = listings(cls.done.stdout)

    @classmethod
    def cadhost(cls, script, *args):
        (cls.out / "run.scr").write_text(script, encoding="utf-8")
        completed = subprocess.run([str(cls.release / "cadhost"), "--script", str(cls.out / "run.scr"),
                                    *map(str, args)], cwd=cls.release, capture_output=True, timeout=600)
        completed.stdout = completed.stdout.decode("utf-8")
        completed.stderr = completed.stderr.decode("utf-8", "replace")
        return completed

    def assertRan(self, completed):
        self.assertEqual(completed.returncode, 0, completed.stderr[-3000:])
        self.assertNotIn("ui: error", completed.stderr)

    def test_a_refresh_recounts_the_floor_and_keeps_the_row_added_by_hand(self):
        self.assertRan(self.done)
        before, after = self.lists[0], self.lists[-1]
        [old] = named(before, "工程数量表")
        [new] = named(after, "工程数量表")
        self.assertEqual(old[-1][1:], ["系统调试", "弱电系统", "项", "1", "手工添加"])
        # The same counted rows (the refresh does not sort them), then the row added by hand.
        self.assertEqual(sorted(row[1:] for row in old[1:-1]), sorted(row[1:] for row in new[1:-1]))
        self.assertEqual(new[-1][1:], old[-1][1:])
        self.assertEqual([row[0] for row in new[1:]], [str(r) for r in range(1, len(new))])
        self.assertNotIn("该表格无法进行刷新", self.done.stdout)

    def test_the_legend_lists_the_kinds_of_device_and_loses_the_card_reader_moved_away(self):
        self.assertRan(self.done)
        [first] = named(self.lists[1], "设备图例表")
        [refreshed] = named(self.lists[-1], "设备图例表")
        self.assertEqual(first[0], ["序号", "图例", "名称", "备注"])
        names = [row[2] for row in first[1:]]
        # Case ignored, Chinese in the order of the code page (GBK), as the names compare.
        self.assertEqual(names, sorted(names, key=lambda name: name.lower().encode("gbk")))
        self.assertIn("读卡器", names)
        self.assertEqual(len(set(row[1] for row in first[1:])), len(names), "one row per block")
        self.assertEqual([row[2] for row in refreshed[1:]], [n for n in names if n != "读卡器"])

    def test_the_reopened_legend_refreshes_from_the_region_it_kept(self):
        self.assertRan(self.again)
        [kept] = named(listings(self.again.stdout)[0], "设备图例表")
        [saved] = named(self.lists[-1], "设备图例表")
        self.assertEqual(kept, saved)

    def related(self, target, columns):
        """The seed catalog's rows related to each design item, by (name, spec)."""
        db = sqlite3.connect(self.app / "Database" / "WeakCurrent.db")
        kinds = [("Device", "DeviceID", 1), ("Cable", "CableID", 2), ("Bridge", "BridgeID", 3),
                 ("Pipe", "PipeID", 4), ("OtherRDItem", "OtherRDItemID", 5)]
        found = {}
        for table, key, kind in kinds:
            sql = (f"SELECT i.MaterialName, i.Spec, r.Formula, {', '.join('e.' + c for c in columns)} FROM {table} i "
                   f"JOIN RDItem{target}Relation r ON r.RDItemID = i.{key} AND r.RDItemType = {kind} "
                   f"JOIN {target} e ON e.{target}ID = r.{target}ID ORDER BY r.RDItem{target}RelationID")
            for name, spec, formula, *fields in db.execute(sql):
                found.setdefault((name, spec), []).append((formula, fields))
        return found

    def expected_list(self, target, columns):
        [quantities] = named(self.lists[-1], "工程数量表")
        related = self.related(target, columns)
        rows, missing = {}, []
        for number, row in enumerate(quantities[1:], 1):
            name, spec, quantity = row[1], row[2], float(row[4])
            if (name, spec) not in related:
                missing.append((number, name, spec))
                continue
            for formula, fields in related[(name, spec)]:
                value = eval(formula.replace("[数量]", f"{quantity:.2f}"), {"__builtins__": {}})
                key = tuple(str(f).casefold() for f in fields if not isinstance(f, float))
                rows.setdefault(key, [fields, 0.0])[1] += value
        return list(rows.values()), missing

    def test_the_pricing_norm_list_follows_the_seed_relations(self):
        self.assertRan(self.done)
        expected, missing = self.expected_list("DingE", ["Number", "Name", "Spec", "Price", "Unit", "Remark"])
        self.assertTrue(expected, "the seed relates the floor's items to norms")
        [norms] = named(self.lists[-1], "定额清单")
        self.assertEqual(norms[0], ["序号", "定额编号", "名称", "规格", "价格", "单位", "工程数量", "备注"])
        self.assertEqual(norms[1:], [[str(i), number, name, spec, amount(price), unit, amount(total), remark or ""]
                                     for i, ((number, name, spec, price, unit, remark), total)
                                     in enumerate(expected, 1)])
        for number, name, spec in missing:
            self.assertIn(f"第{number}行名称为:{name},规格为:{spec}的工程数量没有找到对应的定额清单信息!", self.done.stdout)
        self.assertIn("系统调试", [name for _, name, _ in missing])

    def test_the_equipment_material_list_follows_the_seed_relations(self):
        self.assertRan(self.done)
        expected, missing = self.expected_list("SBCL", ["Name", "Spec", "Unit", "Remark"])
        self.assertTrue(expected, "the seed relates the floor's items to materials")
        [materials] = named(self.lists[-1], "设备材料表")
        self.assertEqual(materials[0], ["序号", "名称", "规格", "数量", "单位", "备注"])
        self.assertEqual(materials[1:], [[str(i), name, spec, amount(total), unit, remark or ""]
                                         for i, ((name, spec, unit, remark), total) in enumerate(expected, 1)])
        for number, name, spec in missing:
            self.assertIn(f"第{number}行名称为:{name},规格为:{spec}的工程数量没有找到对应的设备材料信息!", self.done.stdout)

    def test_the_room_table_counts_each_kind_in_the_room_that_holds_it(self):
        self.assertRan(self.done)
        [table] = named(self.lists[-1], "")
        entities, doc = read_entities(self.saved)
        rooms = [(e["name"], e["verts"]) for _, e in sorted(entities.items(), key=lambda item: int(item[0], 16))
                 if e["kind"] == "OSTRELRDROOM"]
        self.assertEqual([name for name, _ in rooms], [r["name"] for r in BUILDING["rooms"]])

        def room_of(x, y):
            for name, verts in rooms:
                xs, ys = [v[0] for v in verts], [v[1] for v in verts]
                if min(xs) <= x <= max(xs) and min(ys) <= y <= max(ys):
                    return name
            return "房间外"

        # The devices the window selects (the card reader was moved out of it).
        counts = {}
        for e in entities.values():
            if e["kind"] != "OSTRELRDDEVICE":
                continue
            x, y = e["position"][:2]
            if not (FLOOR[0] < x < FLOOR[2] and FLOOR[1] < y < FLOOR[3]):
                continue
            block = doc.entitydb[e["block"]].dxf.name if e["block"] in doc.entitydb else e["block"]
            room = counts.setdefault(room_of(x, y), {})
            room[block] = room.get(block, 0) + 1
        header = table[0]
        self.assertEqual(header[0], "房间名称")
        blocks = [re.fullmatch(r"\^B\{BlockName=(.*)\}", cell).group(1) for cell in header[1:]]
        listed = {row[0]: {b: int(n) for b, n in zip(blocks, row[1:]) if n} for row in table[1:]}
        self.assertEqual(listed, counts)
        names = [row[0] for row in table[1:]]
        inside = [n for n in names if n != "房间外"]
        self.assertEqual(inside, sorted(inside))
        self.assertNotIn("房间外", names, "every device of the floor stands in a room")

    def test_the_saved_drawing_holds_the_tables_their_titles_and_records(self):
        self.assertRan(self.done)
        doc = read_dxf(self.saved)
        msp = doc.modelspace()
        regions = msp.query("OSTRELDWGREGIONTABLE")
        self.assertEqual(len(regions), 4)
        for table in regions:
            titles = table.get_xdata("TitleHandles")
            handles = [value for code, value in titles[1:]]
            self.assertEqual(len(handles), 3)
            self.assertTrue(all(h in doc.entitydb and doc.entitydb[h].is_alive for h in handles), handles)
        records = [t.get_xdata("VrelMaterialTableXDataApp") for t in regions if t.has_xdata("VrelMaterialTableXDataApp")]
        self.assertEqual(len(records), 1, "only the refreshed quantity table keeps a take-off record")
        [room_table] = msp.query("OSTRELDWGTABLE")
        layers = [tag.value for sub in room_table.xtags.subclasses for tag in sub if tag.code == 8]
        self.assertEqual(layers[:1], ["DeviceTypeInRoom"])
        self.assertFalse(room_table.has_xdata("TitleHandles"))

    def test_the_pictures_show_the_legend_and_the_room_table(self):
        for completed, name in ((self.again, "legend.png"), (self.rooms_picture, "rooms.png")):
            self.assertRan(completed)
            picture = self.out / name
            self.assertGreater(picture.stat().st_size, 5000, name)
            self.assertGreater(len(png_colours(picture)), 2, name)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
