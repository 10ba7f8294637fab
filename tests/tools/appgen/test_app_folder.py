"""The application folder the build stages (build/app) against the
inventory: every file and folder, the contracts of the drawings (read with
ezdxf's plain reader and opened by the host), the links to the project
database, the settings, list and menu files, the pictures, the sample
project and the contact sheet."""

import configparser
import json
import math
import os
import pathlib
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import unittest

import ezdxf
import ezdxf.bbox

sys.path.insert(0, str(pathlib.Path(__file__).parent))
sys.path.insert(1, str(pathlib.Path(__file__).parents[2] / "e2e"))
import app_commands  # noqa: E402
from e2e_support import run_staged  # noqa: E402

APP = pathlib.Path(os.environ["WCS_APP_DIR"])
SHEET = pathlib.Path(os.environ["WCS_APP_CONTENT_DIR"])
CADHOST = os.environ["CADHOST"]
SOURCE_DIR = pathlib.Path(os.environ["WCS_SOURCE_DIR"])
DB = APP / "Database" / "WeakCurrent.db"

EIGHT_BIT_TEXT = ["AppConfig.ini", "cadlauncher.ini", "CommandAlias.ini", "CommandAliasCD.ini", "version.ini", "VrelCommonDB.ini",
                  "VrelScreenMenu.ini", "LayerConfig.dat", "保护管材料.dat", "LinetypeLib.ltb", "VrelMenu.mnu",
                  "VrelToolbar.mnu", "Samples/office/FileList.txt", "Samples/office/FAS模块端口配置.dat"]
FILES = EIGHT_BIT_TEXT + [
    "Ostrelteka.ico", "tarvolendix.ico", "logo.bmp", "Resource/Bitmap/BatchImportDeviceSample.bmp",
    "Database/WeakCurrent.db", "Database/UserBlockLibrary.db",
    "Block/LeadSymbol/From.dxf", "Block/LeadSymbol/To.dxf", "Block/LeadSymbol/FromTo.dxf",
    "Block/Others/UserNode.dxf", "Block/DistributeFrame/1.dxf",
    "Block/DrawingFrame/国铁/A2-Sign.dxf", "Block/DrawingFrame/国铁/A3-Sign.dxf",
    "Block/DrawingFrame/地铁/A2-Sign.dxf", "Block/DrawingFrame/地铁/A3-Sign.dxf",
    "Block/DrawingFrame/A2-Page1.dxf", "Block/DrawingFrame/A2-Page2.dxf",
    "Block/视频监控/视频光端机.dxf", "Block/视频监控/SPJK.dxf", "Block/GuangBo/广播子系统机柜.dxf",
    "Block/Clock/时钟机柜.dxf", "Block/Clock/时钟机柜国铁.dxf", "Block/PDS/地铁PDS机柜.dxf",
    "Block/GWZYDH/地铁公务及专用电话机柜.dxf", "Block/PDS/区域综合配线架.dxf", "Block/PDS/综合配线架.dxf",
    "Block/GWZYDH/综合配线架.dxf", "Block/GWZYDH/电缆分线盒.dxf", "Block/入侵报警/报警控制主机.dxf",
    "Block/入侵报警/防区模块.dxf", "Block/组合设备/国铁门禁受控设备.dxf", "Block/PIS/template.dxf",
    "Block/PIS/PIS.dxf", "Block/PIS/PIS-1.dxf", "Block/PIS/PIS-2.dxf", "Block/PIS/PIS-3.dxf", "Block/PIS/PIS-4.dxf",
    "Block/FAS/FAS模块箱配线图左侧表头.dxf", "Block/FAS/MK.dxf", "Block/FAS/电话插孔模块-配线图.dxf",
    "Block/FAS/Loop.dxf",
    "Samples/office/office.prj", "Samples/office/1F.dxf", "Samples/office/plan.json",
    "Samples/office/legend.dxf", "Samples/office/WeakCurrent.db"]
# The sample scripts of the guide's system drawings, as samples/ holds them.
GUIDE_SAMPLES = ["sysdwg/help-points.scr", "sysdwg/broadcast-metro.scr", "fasbas/fas-system-drawing.scr"]
FILES += [f"Samples/{script}" for script in GUIDE_SAMPLES]
FOLDERS = ["Config", "Template", "Output", "Block/Other", "Block/Shaft", "Block/DrawingTemplate", "Block/UserBlock",
           "MenuIcon", "Resource/Bitmap", "Block/Device"]
TOL = 1e-6


def query(sql, *args):
    with sqlite3.connect(f"file:{DB}?mode=ro", uri=True) as db:
        return db.execute(sql, args).fetchall()


_docs = {}


def doc(relative):
    """ezdxf's plain reader, once per file; its audit finds nothing."""
    if relative not in _docs:
        d = ezdxf.readfile(APP / relative)
        errors = [e.message for e in d.audit().errors]
        assert not errors, f"{relative}: {errors}"
        _docs[relative] = d
    return _docs[relative]


def drawings():
    return sorted(str(p.relative_to(APP)) for p in APP.rglob("*.dxf")
                  if not p.relative_to(APP).parts[0] in ("Sys18", "resources"))


def geometry_box(entities):
    """Extents of everything but texts and attribute definitions."""
    return ezdxf.bbox.extents([e for e in entities if e.dxftype() not in ("TEXT", "ATTDEF", "MTEXT")])


def markers(entities):
    """Marker text -> entity, from the XData Zhsb_App (1070 1, 1000 text)."""
    found = {}
    for e in entities:
        if e.has_xdata("Zhsb_App"):
            tags = list(e.get_xdata("Zhsb_App"))
            assert (1070, 1) in tags, tags
            found[[v for c, v in tags if c == 1000][0]] = e
    return found


def centre(e):
    box = ezdxf.bbox.extents([e])
    return ((box.extmin.x + box.extmax.x) / 2, (box.extmin.y + box.extmax.y) / 2)


def attdefs(entities):
    return {e.dxf.tag: e for e in entities if e.dxftype() == "ATTDEF"}


def read_text(relative):
    return (APP / relative).read_bytes()


def ini(relative):
    parser = configparser.ConfigParser(interpolation=None, delimiters=("=",))
    parser.optionxform = str
    parser.read_string(read_text(relative).decode("gbk"))
    return parser


def bracket_fields(line):
    return [f.strip(" ") for f in line[line.index("[") + 1:line.index("]")].split(",")]


class FolderTreeTest(unittest.TestCase):
    def test_every_file_and_folder_of_the_inventory_is_staged(self):
        missing = [f for f in FILES if not (APP / f).is_file()]
        missing += [f for f in FOLDERS if not (APP / f).is_dir()]
        self.assertEqual(missing, [])

    def test_no_dwg_file_and_no_leftover_of_the_generator(self):
        self.assertEqual([str(p) for p in APP.rglob("*") if p.suffix.lower() == ".dwg"], [])
        self.assertFalse((APP / ".appgen-staging").exists())


class TextFilesTest(unittest.TestCase):
    def test_eight_bit_text_files_are_gbk_with_crlf_and_no_bom(self):
        for relative in EIGHT_BIT_TEXT:
            with self.subTest(relative):
                data = read_text(relative)
                self.assertFalse(data.startswith(b"\xef\xbb\xbf"))
                data.decode("gbk")  # raises on anything else
                self.assertEqual(data.count(b"\n"), data.count(b"\r\n"))
                self.assertTrue(data.endswith(b"\r\n"))

    def test_settings_equal_the_defaults(self):
        self.assertEqual(dict(ini("AppConfig.ini")["AppConfig"]),
                         {"ShowLeftControlBar": "1", "UseBlockDevice": "0", "GcslTableLegendColumn": "0"})
        self.assertEqual(dict(ini("VrelCommonDB.ini")["OstrelLeader"]), {"TextMarginScale": "0.2"})
        self.assertEqual(dict(ini("VrelScreenMenu.ini")["ScreenMenu"]), {"MenuShowType": "0"})
        # The launcher offers the hosts of the edition the host records itself as.
        self.assertEqual(dict(ini("cadlauncher.ini")["cadlauncher"]), {"CadEditions": "2010"})
        self.assertTrue(ini("version.ini")["Version"]["DateVersion"].strip())
        self.assertEqual(read_text("LayerConfig.dat").decode("gbk").split("\r\n")[:-1],
                         ["桥架,桥架,54", "引线符号,引线符号,7", "设备,设备,7", "标注,标注,7", "电缆沟,电缆沟,7"])
        self.assertEqual(read_text("保护管材料.dat").decode("gbk").split("\r\n")[:-1], [
            "G 钢管", "CP 鲁利卡金属套管", "CT 桥架", "FPC 聚氯乙烯半硬质电线管", "PC 聚氯乙烯硬质电线管",
            "PC 硬质难燃PVC电线管", "PCL 塑料线夹", "PL 磁线夹", "PR 塑料线槽", "K 磁瓶磁柱", "KPC 塑料波纹电线管",
            "RC 水煤气管", "SC 普通碳素钢电线套管", "SR 刚线槽", "TC 电线管", "金属软管"])

    def test_linetype_library_patterns_add_up(self):
        lines = [l for l in read_text("LinetypeLib.ltb").decode("gbk").split("\r\n") if l]
        self.assertGreaterEqual(len(lines), 4)
        with_text = 0
        for line in lines:
            with self.subTest(line):
                fields = []
                depth, current = 0, ""
                for c in line:  # text elements hold commas and quotes
                    if c == "[":
                        depth += 1
                    elif c == "]":
                        depth -= 1
                    if c == ";" and depth == 0:
                        fields.append(current)
                        current = ""
                    else:
                        current += c
                fields.append(current)
                self.assertIn(fields[2], ("A", "S"))
                dashes = [float(f[1:].split(",")[0]) if f.startswith("[") else float(f) for f in fields[4:]]
                with_text += any(f.startswith("[") for f in fields[4:])
                self.assertAlmostEqual(float(fields[3]), sum(abs(d) for d in dashes))
        self.assertGreaterEqual(with_text, 1)


class CommandNamesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as work:
            (pathlib.Path(work) / "acad.rx").write_text("", encoding="utf-8")
            (pathlib.Path(work) / "run.scr").write_text("commands\n", encoding="utf-8")
            out = subprocess.run([CADHOST, "--script", "run.scr"], cwd=work, capture_output=True, timeout=120)
        cls.builtins = {l.split()[1].lower() for l in out.stdout.decode("utf-8").splitlines()
                        if l.startswith("ACAD ")}
        cls.aliases = {f: ini(f) for f in ("CommandAlias.ini", "CommandAliasCD.ini")}

    def local_names(self):
        """(group, global name, local name) of every command with the shipped files."""
        out = []
        for group, commands, file, section in app_commands.GROUPS:
            for name, fixed in commands:
                local = fixed
                if fixed is app_commands.ALIAS:
                    local = self.aliases[file][section].get(name, name) if self.aliases[file].has_section(
                        section) else name
                out.append((group, name, local))
        return out

    def test_aliases_name_alias_rows_and_clash_with_nothing(self):
        global_names = {name.lower() for _, commands, _, _ in app_commands.GROUPS for name, _ in commands}
        fixed = {f.lower() for _, commands, _, _ in app_commands.GROUPS for _, f in commands if f}
        values = []
        for file, parser in self.aliases.items():
            for section in parser.sections():
                rows = {name for _, commands, f, s in app_commands.GROUPS if (f, s) == (file, section)
                        for name, kind in commands if kind is app_commands.ALIAS}
                for key, value in parser[section].items():
                    with self.subTest(file=file, key=key):
                        self.assertIn(key, rows)
                        self.assertTrue(value and value != "NotExist")
                        self.assertNotIn(value.lower(), global_names | fixed | self.builtins)
                        values.append(value.lower())
        self.assertEqual(len(values), len(set(values)), "an alias used twice")

    def test_every_command_but_the_two_qnt_keeps_a_local_name_of_its_own(self):
        names = {}
        for group, name, local in self.local_names():
            names.setdefault(local.lower(), []).append((group, name))
        clashes = {k: v for k, v in names.items() if len(v) > 1}
        self.assertEqual(clashes, {"qnt": [("OstrelWeakCurrent", "QonTest"), ("VRELDC", "QonTest")]})
        for name in app_commands.MOST_TYPED:
            local = next(l for _, n, l in self.local_names() if n == name)
            self.assertTrue(2 <= len(local) <= 6 and local.isalpha(), (name, local))

    def test_loaded_modules_register_the_shipped_local_names(self):
        with tempfile.TemporaryDirectory() as work:
            script = pathlib.Path(work) / "run.scr"
            script.write_text("commands\n", encoding="utf-8")
            out = run_staged("--script", script, timeout=120).stdout.decode("utf-8")
        # The registered commands come first, one "group name local" a line;
        # the host's aliases follow under their own heading.
        listed = out.split("Host aliases", 1)[0]
        registered = {tuple(l.split()[:3]) for l in listed.splitlines() if len(l.split()) == 3}
        expected = {(group, name): local for group, name, local in self.local_names()}
        # Modules built so far, with the commands built so far (a module
        # registers a command once it exists): each one registered must
        # carry the file's name.
        rows = [(g, n, l) for g, n, l in registered if g not in ("ACAD", "Group")]
        self.assertTrue(rows)
        for group, name, local in rows:
            # A local name another module registered first (the two "qnt")
            # leaves the later command its global name.
            taken = {l.lower() for g, n, l in rows if (g, n) != (group, name)}
            if local == name and expected[(group, name)].lower() in taken:
                continue
            self.assertEqual(local, expected[(group, name)], (group, name))

    def test_menu_names_every_command_and_its_icons_exist(self):
        lines = [l.strip() for l in read_text("VrelMenu.mnu").decode("gbk").split("\r\n")]
        entries = [bracket_fields(l) for l in lines
                   if l and not l.startswith(("***", "//")) and "[" in l and "]" in l and "[--]" not in l]
        self.assertTrue(all(len(e) == 4 for e in entries))
        self.assertGreaterEqual(sum(1 for l in lines if l.startswith("**[")), 15)
        commands = {e[1] for e in entries if e[1]}
        expected = {"_" + name for _, cmds, _, _ in app_commands.GROUPS for name, _ in cmds
                    if name not in app_commands.DEVELOPER}
        self.assertEqual(commands, expected)
        for label, _, _, icon in entries:
            self.assertTrue(label)
            if icon:
                self.assertTrue((APP / "MenuIcon" / icon).is_file(), icon)

    def test_toolbars_have_buttons_with_icons(self):
        lines = [l.strip() for l in read_text("VrelToolbar.mnu").decode("gbk").split("\r\n")]
        toolbars, buttons = 0, 0
        known = {"_" + name for _, cmds, _, _ in app_commands.GROUPS for name, _ in cmds}
        for line in lines:
            if not line or line.startswith(("***", "//")) or "[--]" in line or "[" not in line:
                continue
            fields = bracket_fields(line)
            self.assertEqual(len(fields), 4, line)
            if line.startswith("**"):
                toolbars += 1
                continue
            buttons += 1
            self.assertIn(fields[1], known)
            self.assertTrue((APP / "MenuIcon" / fields[3]).is_file(), fields[3])
        self.assertGreaterEqual(toolbars, 4)
        self.assertGreaterEqual(buttons, 12)


def bitmap_size(data, offset=14):
    header, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, offset)
    return header, width, height, bits, compression


class PicturesTest(unittest.TestCase):
    def test_icons_hold_a_16_pixel_bmp_image(self):
        icons = ["Ostrelteka.ico", "tarvolendix.ico"] + [f"MenuIcon/{p.name}" for p in (APP / "MenuIcon").glob("*.ico")]
        for relative in icons:
            with self.subTest(relative):
                data = read_text(relative)
                reserved, kind, count = struct.unpack_from("<HHH", data)
                self.assertEqual((reserved, kind), (0, 1))
                sizes = [struct.unpack_from("<BB", data, 6 + 16 * i) for i in range(count)]
                self.assertIn((16, 16), sizes)
                offset = struct.unpack_from("<I", data, 6 + 12)[0]
                self.assertEqual(bitmap_size(data, offset)[4], 0)  # a DIB without compression

    def test_bitmaps_are_uncompressed_and_sized(self):
        for relative, size in [("logo.bmp", (400, 80)), ("Resource/Bitmap/BatchImportDeviceSample.bmp", None)] + [
                (f"MenuIcon/{p.name}", (16, 16)) for p in (APP / "MenuIcon").glob("*.bmp")]:
            with self.subTest(relative):
                data = read_text(relative)
                self.assertEqual(data[:2], b"BM")
                _, width, height, bits, compression = bitmap_size(data)
                self.assertEqual(compression, 0)
                if size:
                    self.assertEqual((width, abs(height)), size)
                else:
                    self.assertGreater(width, 300)


class DatabaseLinksTest(unittest.TestCase):
    def test_one_symbol_file_per_device_that_stands_on_the_plan(self):
        rows = query("Select DeviceID From Device Where IsTerminalDevice = 'Y' Or DeviceTypeID In (3, 501, 502, 4, 7, 503)")
        self.assertEqual(sorted(p.name for p in (APP / "Block/Device").iterdir()),
                         sorted(f"{r[0]}.dxf" for r in rows))

    def test_device_symbols_keep_their_contract(self):
        rows = query("Select d.DeviceID, d.DeviceTypeID, c.LayerName From Device d Join DeviceCatalog c "
                     "On d.DeviceCatalogID = c.DeviceCatalogID Where IsTerminalDevice = 'Y' "
                     "Or DeviceTypeID In (3, 501, 502, 4, 7, 503)")
        for device, type_, layer in rows:
            with self.subTest(device=device):
                d = doc(f"Block/Device/{device}.dxf")
                msp = list(d.modelspace())
                self.assertEqual(tuple(d.header["$INSBASE"]), (0, 0, 0))
                self.assertEqual({(e.dxf.layer, e.dxf.color) for e in msp}, {(layer, 256)})
                self.assertEqual(d.layers.get(layer).color, 7)
                box = geometry_box(msp)
                for v in (*box.extmin, *box.extmax):
                    self.assertLessEqual(abs(v), 300 + TOL)
                self.assertGreaterEqual(max(box.size.x, box.size.y), 300 - TOL)
                self.assertTrue(all(e.dxf.width == 0.7 for e in msp if e.dxftype() in ("TEXT", "ATTDEF")))
                defs = attdefs(msp)
                if type_ != 1002:
                    self.assertEqual(defs, {})
                    continue
                ports = dict(query("Select Name, PropertyValue From DeviceProperty Where DeviceID = ?", device))
                to, tp = defs["PARAM_TO"], defs["PARAM_TP"]
                self.assertEqual((to.dxf.text, tp.dxf.text), (ports.get("数据端口数", "0"), ports.get("语音端口数", "0")))
                self.assertEqual((to.dxf.halign, tp.dxf.halign), (2, 0))  # justified outwards
                self.assertEqual((to.dxf.align_point.x, tp.dxf.align_point.x), (box.extmin.x, box.extmax.x))
                self.assertAlmostEqual(to.dxf.align_point.y, (box.extmin.y + box.extmax.y) / 2)

    def test_every_catalog_has_a_layer_and_every_template_row_its_file(self):
        self.assertEqual(query("Select Number From DeviceCatalog Where Coalesce(LayerName, '') = ''"), [])
        rows = query("Select FileName From DrawingTemplate")
        self.assertTrue(rows)
        for (name,) in rows:
            self.assertTrue(name.endswith(".dwg"))
        self.assertEqual(sorted(p.name for p in (APP / "Block/DrawingTemplate").iterdir()),
                         sorted(n[:-4] + ".dxf" for (n,) in rows))

    def test_combined_device_values_name_existing_files(self):
        rows = query("Select p.PropertyValue From DeviceProperty p Join Device d On p.DeviceID = d.DeviceID "
                     "Where p.Name = '组合设备' And d.DeviceTypeID In (5511, 5514)")
        self.assertTrue(rows)
        for (value,) in rows:
            file, block = value.split("*")
            self.assertTrue(file.endswith(".dwg") and block, value)
            self.assertTrue((APP / "Block/组合设备" / (file[:-4] + ".dxf")).is_file(), value)

    def test_pipe_linetypes_are_in_the_support_linetypes_and_the_sample_plan(self):
        lin = (APP / "Sys18/Support/acadiso.lin").read_text(encoding="utf-8", errors="replace")
        names = {l[1:].split(",")[0].upper() for l in lin.splitlines() if l.startswith("*")}
        plan = {lt.dxf.name.upper() for lt in doc("Samples/office/1F.dxf").linetypes}
        for (lt,) in query("Select Distinct Coalesce(LineType, '') From Pipe"):
            if lt.upper() in ("", "CONTINUOUS", "BYLAYER"):
                continue
            self.assertIn(lt.upper(), names)
            self.assertIn(lt.upper(), plan)

    def test_user_block_library(self):
        with sqlite3.connect(APP / "Database/UserBlockLibrary.db") as db:
            columns = {t: [(c[1], c[2], c[5]) for c in db.execute(f"PRAGMA table_info({t})")]
                       for t in ("UserBlockCatalog", "UserBlock")}
            catalogs = dict(db.execute("Select UserBlockCatalogID, Number From UserBlockCatalog"))
            blocks = db.execute("Select UserBlockID, Name, UserBlockCatalogID From UserBlock").fetchall()
        self.assertEqual(columns["UserBlockCatalog"],
                         [("UserBlockCatalogID", "INTEGER", 1), ("Name", "TEXT", 0), ("Number", "TEXT", 0)])
        self.assertEqual(columns["UserBlock"],
                         [("UserBlockID", "INTEGER", 1), ("Name", "TEXT", 0), ("UserBlockCatalogID", "INTEGER", 0)])
        self.assertTrue(2 <= len(catalogs) and 3 <= len(blocks) <= 6)
        for number in catalogs.values():
            self.assertTrue(len(number) % 3 == 0 and number.isdigit())
            self.assertTrue(len(number) == 3 or number[:-3] in catalogs.values())
        self.assertEqual(sorted(p.name for p in (APP / "Block/UserBlock").iterdir()),
                         sorted(f"{b[0]}.dxf" for b in blocks))
        for block_id, _, catalog in blocks:
            self.assertIn(catalog, catalogs)
            self.assertEqual(tuple(doc(f"Block/UserBlock/{block_id}.dxf").header["$INSBASE"]), (0, 0, 0))

    def test_the_sample_database_is_a_copy(self):
        self.assertEqual(read_text("Samples/office/WeakCurrent.db"), read_text("Database/WeakCurrent.db"))

    def test_the_guide_samples_are_copies_that_open_the_staged_plan(self):
        for script in GUIDE_SAMPLES:
            staged = (APP / "Samples" / script).read_bytes()
            self.assertEqual(staged, (SOURCE_DIR / "samples" / script).read_bytes(), script)
            self.assertIn("\nopen\n../Samples/office/1F.dxf\n", staged.decode("utf-8"), script)


class DrawingsTest(unittest.TestCase):
    def test_every_drawing_reads_with_ezdxf_and_with_the_host(self):
        files = drawings()
        self.assertGreater(len(files), 100)
        for relative in files:
            with self.subTest(relative):
                d = doc(relative)
                self.assertEqual(d.dxfversion, "AC1015")
                style = d.styles.get("弱电文字")
                self.assertEqual((style.dxf.font, style.dxf.bigfont), ("txt.shx", "gbcbig.shx"))
        with tempfile.TemporaryDirectory() as work:
            # Copies: an open drawing gets a lock note beside it, which must
            # not land in the staged folder.
            for f in files:
                (pathlib.Path(work) / "app" / f).parent.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(APP / f, pathlib.Path(work) / "app" / f)
            script = "".join(f"open\n{pathlib.Path(work) / 'app' / f}\n" for f in files)
            (pathlib.Path(work) / "acad.rx").write_text("", encoding="utf-8")
            (pathlib.Path(work) / "run.scr").write_text(script, encoding="utf-8")
            out = subprocess.run([CADHOST, "--script", "run.scr"], cwd=work, capture_output=True, timeout=600)
        self.assertEqual(out.returncode, 0)
        self.assertNotIn("cannot open", out.stdout.decode("utf-8"))

    def test_plan_blocks(self):
        for name in ("From", "To", "FromTo"):
            msp = list(doc(f"Block/LeadSymbol/{name}.dxf").modelspace())
            box = geometry_box(msp)
            self.assertTrue(box.extmin.x < 0 < box.extmax.x and box.extmin.y < 0 < box.extmax.y)
            self.assertLessEqual(max(box.size.x, box.size.y), 500)
            self.assertEqual({(e.dxf.layer, e.dxf.color) for e in msp}, {("0", 0)})
        node = list(doc("Block/Others/UserNode.dxf").modelspace())
        self.assertGreater(attdefs(node)["NODE_NUMBER"].dxf.insert.y, geometry_box(node).extmax.y - TOL)
        frame = list(doc("Block/DistributeFrame/1.dxf").modelspace())
        box = geometry_box(frame)
        self.assertEqual((box.extmin.x, box.extmin.y), (0, 0))
        self.assertTrue(30 <= box.size.x <= 60 and 40 <= box.size.y <= 80)
        defs = attdefs(frame)
        self.assertEqual((defs["FORMULA_DATAPORTS"].dxf.text, defs["FORMULA_VOICEPORTS"].dxf.text), ("TO", "TP"))
        self.assertIn("TO", defs["FORMULA_PANELS"].dxf.text)
        for tag in ("DATAPORTS", "VOICEPORTS", "PANELS"):
            self.assertTrue(defs["FORMULA_" + tag].is_invisible)
            self.assertFalse(defs[tag].is_invisible)

    def test_frames_lie_in_their_reserve_with_their_fields(self):
        tags = {"PROJECTNAME": "项目名称", "FASCIDENAME": "分册名称", "DRAWINGNAME": "图纸名称", "DRAWINGNUM": "图纸编号"}
        for paper, width, height in (("A2", 18000, 39986), ("A3", 13000, 28700)):
            contents = []
            for folder in ("国铁", "地铁"):
                msp = list(doc(f"Block/DrawingFrame/{folder}/{paper}-Sign.dxf").modelspace())
                box = ezdxf.bbox.extents(msp)
                self.assertGreaterEqual(box.extmin.x, -width - TOL)
                self.assertLessEqual(box.extmax.x, TOL)
                self.assertGreaterEqual(box.extmin.y, -TOL)
                self.assertLessEqual(box.extmax.y, height + TOL)
                self.assertEqual({t: d.dxf.prompt for t, d in attdefs(msp).items()}, tags)
                contents.append(sorted(round(c, 1) for e in msp if e.dxftype() == "LINE" for c in e.dxf.start))
            self.assertNotEqual(contents[0], contents[1], "the two title blocks differ")
        for page in ("A2-Page1", "A2-Page2"):
            msp = list(doc(f"Block/DrawingFrame/{page}.dxf").modelspace())
            box = ezdxf.bbox.extents(msp)
            self.assertTrue(box.extmin.x >= -55858 and box.extmax.x <= 0 and box.extmin.y >= 0 and box.extmax.y <= 39986)
            self.assertEqual(set(attdefs(msp)), {"PROJECTNAME", "FASCIDENAME"})

    def test_system_drawing_backgrounds(self):
        spjk = list(doc("Block/视频监控/SPJK.dxf").modelspace())
        m = markers(spjk)
        (x1, y1), (x2, y2) = centre(m["1"]), centre(m["2"])
        self.assertAlmostEqual(x1, x2)
        self.assertGreaterEqual(y1 - y2, 8 * 1950)
        self.assertLess(ezdxf.bbox.extents(spjk).extmax.x, x1 + 12000 - 1000)
        for relative, sub in (("GuangBo/广播子系统机柜", "广播"), ("PDS/地铁PDS机柜", "PDS"),
                              ("GWZYDH/地铁公务及专用电话机柜", "公务专用电话")):
            msp = list(doc(f"Block/{relative}.dxf").modelspace())
            point = centre(markers(msp)["连接点"])
            self.assertGreaterEqual(point[0], geometry_box(msp).extmax.x - 200)  # on its right side
            quantities = [e for e in msp if e.has_xdata("Gcsl_App")]
            self.assertEqual(len(quantities), 1)
            tags = list(quantities[0].get_xdata("Gcsl_App"))
            self.assertEqual(tags[:2], [(1070, 2), (1071, 1)])
            self.assertEqual([c for c, _ in tags[2:]], [1000] * 4 + [1040] + [1000] * 2)
            self.assertEqual([v for _, v in tags[2:]][5:], [sub, "设备"])
            self.assertEqual({e.dxf.layer for e in msp}, {msp[0].dxf.layer})
        for relative in ("Clock/时钟机柜", "Clock/时钟机柜国铁"):
            box = geometry_box(doc(f"Block/{relative}.dxf").modelspace())
            self.assertEqual((box.extmin.x, box.extmin.y), (0, 0))
        clock = geometry_box(doc("Block/Clock/时钟机柜.dxf").modelspace())
        for fx, fy in ((0.444, 0.872), (0.903, 0.463)):
            target = (fx * clock.size.x, fy * clock.size.y)
            self.assertTrue(any(math.dist(centre(e), target) < 30 for e in doc("Block/Clock/时钟机柜.dxf").modelspace()
                                if e.dxftype() == "HATCH"), target)
        for relative, size in (("PDS/区域综合配线架", (600, 800)), ("PDS/综合配线架", (900, 1200))):
            box = geometry_box(doc(f"Block/{relative}.dxf").modelspace())
            self.assertEqual((box.extmin.x + box.extmax.x, box.extmin.y), (0, 0))
            self.assertEqual((box.size.x, box.size.y), size)
        for relative in ("GWZYDH/电缆分线盒", "入侵报警/报警控制主机", "入侵报警/防区模块", "视频监控/视频光端机"):
            box = geometry_box(doc(f"Block/{relative}.dxf").modelspace())
            self.assertAlmostEqual(box.extmin.x + box.extmax.x, 0)
            self.assertAlmostEqual(box.extmin.y + box.extmax.y, 0)

    def test_access_control_combinations(self):
        msp = list(doc("Block/组合设备/国铁门禁受控设备.dxf").modelspace())
        box = geometry_box(msp)
        m = markers(msp)
        for name in ("连接点A", "连接点B"):
            self.assertAlmostEqual(centre(m[name])[0], box.extmin.x, delta=100)
        for file in ("ACS门禁点", "ACS双门门禁点"):
            msp = list(doc(f"Block/组合设备/{file}.dxf").modelspace())
            box = geometry_box(msp)
            self.assertLessEqual(box.size.x, 8000)
            m = markers(msp)
            for name in ("ACS入接点", "Power入接点"):
                self.assertAlmostEqual(centre(m[name])[0], box.extmin.x, delta=100)
            for name in ("ACS出接点", "Power出接点"):
                self.assertAlmostEqual(centre(m[name])[0], box.extmax.x, delta=100)

    def test_passenger_information_modules(self):
        roles = {1: dict(p1=1, p2=(3, 4), p3=(8, 9), labels=(2, 5, 7)), 2: dict(p1=9, p2=(6, 7), p3=(1, 2), labels=(8, 5, 4)),
                 3: dict(p1=11, p2=(8, 9), p3=(1, 2), labels=(10, 6, 5, 7)), 4: dict(p1=7, p2=(5,), p3=(1,), labels=(6, 3, 4))}
        for kind, r in roles.items():
            with self.subTest(kind=kind):
                d = doc(f"Block/PIS/PIS-{kind}.dxf")
                msp = list(d.modelspace())
                m = markers(msp)
                needed = {r["p1"], *r["p2"], *r["p3"], *r["labels"], 101} | ({102} if kind == 3 else set())
                self.assertTrue({str(n) for n in needed} <= set(m), sorted(m))
                for chain in ("p2", "p3"):
                    if len(r[chain]) == 2:
                        self.assertLess(centre(m[str(r[chain][0])])[0], centre(m[str(r[chain][1])])[0])
                self.assertLessEqual(ezdxf.bbox.extents(msp).size.y, 5367 if kind == 1 else 5041)
                for screen in ("101", "102") if kind == 3 else ("101",):
                    self.assertEqual(m[screen].dxftype(), "INSERT")
                    self.assertIn("设备", attdefs(d.blocks.get(m[screen].dxf.name)))
        self.assertTrue({"1", "2", "3", "4", "101"} <= set(markers(doc("Block/PIS/PIS.dxf").modelspace())))

    def test_fas_wiring_blocks(self):
        header = geometry_box(doc("Block/FAS/FAS模块箱配线图左侧表头.dxf").modelspace())
        self.assertEqual((header.extmin.x, header.extmax.y, header.size.x), (0, 0, 4472))
        self.assertLessEqual(header.extmin.y, -4814)
        mk = list(doc("Block/FAS/MK.dxf").modelspace())
        box = geometry_box(mk)
        self.assertEqual((box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y), (-1400, -69, 2600, 800))
        self.assertIn("NAME", attdefs(mk))
        for relative in ("电话插孔模块-配线图", "Loop"):
            msp = list(doc(f"Block/FAS/{relative}.dxf").modelspace())
            box = geometry_box(msp)
            self.assertTrue(box.size.x <= 1750 and box.size.y <= 1500 and box.extmin.y == 0)
            self.assertAlmostEqual(box.extmin.x + box.extmax.x, 0)
            self.assertIn("NAME", attdefs(msp))

    def test_templates_show_their_kind_in_a_frame(self):
        for (file, name) in query("Select FileName, Name From DrawingTemplate"):
            with self.subTest(file):
                d = doc(f"Block/DrawingTemplate/{file[:-4]}.dxf")
                frames = [e for e in d.modelspace().query("INSERT")
                          if {"DRAWINGNAME", "DRAWINGNUM"} <= {a.dxf.tag for a in e.attribs}]
                self.assertEqual(len(frames), 1)
                self.assertEqual(frames[0].get_attrib_text("DRAWINGNAME"), name)
                self.assertEqual(tuple(d.header["$INSBASE"]), (0, 0, 0))


class SamplePlanTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.doc = doc("Samples/office/1F.dxf")
        cls.plan = json.loads(read_text("Samples/office/plan.json"))

    def test_rooms_of_plan_json(self):
        db = self.doc.entitydb
        names = [r["name"] for r in self.plan["rooms"]]
        self.assertGreaterEqual(len(names), 8)
        for needed in ("弱电间", "消防控制室", "门厅", "会议室", "卫生间", "楼梯间", "电梯厅"):
            self.assertIn(needed, names)
        self.assertGreaterEqual(sum("办公室" in n for n in names), 2)
        walls = max(self.doc.modelspace().query("LWPOLYLINE[layer=='WALL']"), key=lambda e: e.dxf.handle)
        for room in self.plan["rooms"]:
            outline, text = db[room["polyline"]], db[room["text"]]
            self.assertEqual((outline.dxftype(), outline.dxf.layer, outline.closed), ("LWPOLYLINE", "ROOM", True))
            self.assertGreater(int(outline.dxf.handle, 16), int(walls.dxf.handle, 16))  # drawn after the walls
            self.assertEqual((text.dxftype(), text.dxf.text), ("TEXT", room["name"]))
            xs, ys = zip(*[p[:2] for p in outline.get_points()])
            p = text.dxf.align_point
            self.assertTrue(min(xs) < p.x < max(xs) and min(ys) < p.y < max(ys))

    def test_every_axis_has_its_two_bubbles(self):
        lines = list(self.doc.modelspace().query("LINE[layer=='AXIS']"))
        bubbles = [e for e in self.doc.modelspace().query("INSERT") if e.dxf.name == "_AXISO"]
        self.assertEqual(len(bubbles), 2 * len(lines))
        for direction, index in (("vertical", 0), ("horizontal", 1)):
            for name, value in self.plan["axes"][direction]:
                line = next(l for l in lines if abs(l.dxf.start[index] - value) < TOL
                            and abs(l.dxf.end[index] - value) < TOL)
                mine = [b for b in bubbles if b.get_attrib_text("A") == name]
                self.assertEqual(len(mine), 2)
                radius = 400
                for end in (line.dxf.start, line.dxf.end):
                    self.assertTrue(any(abs(math.dist((b.dxf.insert.x, b.dxf.insert.y), (end.x, end.y)) - radius) < TOL
                                        for b in mine))
        self.assertEqual(self.doc.linetypes.get(self.doc.layers.get("AXIS").dxf.linetype).dxf.name.upper(), "CENTER")

    def test_drawing_scale_styles_corridor_and_elevations(self):
        record = self.doc.rootdict["DWG_SCALE"]["DwgScale"]
        self.assertEqual([v for c, v in record.tags if c == 90], [1, 100])
        for style in ("Standard", "宋体", "HZ8", "弱电文字", "弱电标注"):
            self.assertIn(style, self.doc.styles)
        self.assertEqual(self.plan["drawing"], "1F.dxf")
        self.assertEqual(len(self.plan["corridor"]["centerline"]), 2)
        self.assertGreater(self.plan["corridor"]["width"], 1500)
        self.assertEqual(set(self.plan["elevations"]), {"floor", "ceiling", "tray"})

    def test_the_host_renders_the_plan(self):
        with tempfile.TemporaryDirectory() as work:
            (pathlib.Path(work) / "acad.rx").write_text("", encoding="utf-8")
            # A copy: the open drawing's lock note stays out of the staged folder.
            plan = shutil.copyfile(APP / "Samples/office/1F.dxf", pathlib.Path(work) / "1F.dxf")
            out = subprocess.run([CADHOST, "--render", "plan.png", str(plan)], cwd=work,
                                 capture_output=True, timeout=120)
            self.assertEqual(out.returncode, 0, out.stderr)
            self.assertGreater((pathlib.Path(work) / "plan.png").stat().st_size, 20000)

    def test_project_files(self):
        self.assertEqual(read_text("Samples/office/FileList.txt"), b"1F.dwg\r\n")
        self.assertEqual(read_text("Samples/office/office.prj"), b"")
        ports = ini("Samples/office/FAS模块端口配置.dat")["FasMkDeviceDiDo"]
        names = {n for (n,) in query("Select d.Name From Device d Join DeviceCatalog c On "
                                     "d.DeviceCatalogID = c.DeviceCatalogID Where c.SubSystemID = 1")}
        self.assertEqual(set(ports), names | {"模块"})
        for value in ports.values():
            self.assertTrue(all(v.isdigit() for v in value.split(",")) and value.count(",") == 2, value)
        legend = doc("Samples/office/legend.dxf").modelspace()
        texts = [t.dxf.text for t in legend.query("TEXT")]
        self.assertEqual(texts[:5], ["图例", "设备名称", "单位", "规格型号", "备注"])
        self.assertEqual(len(legend.query("INSERT")), 5)


class ContactSheetTest(unittest.TestCase):
    def test_the_sheet_names_every_type_and_every_block_file(self):
        sheet = ezdxf.readfile(SHEET / "contact-sheet.dxf")
        texts = {t.dxf.text for t in sheet.modelspace().query("TEXT")}
        for (code,) in [(c,) for c in [1, 2, 501, 1002, 5514, 7503]]:
            self.assertIn(str(code), texts)
        files = [pathlib.Path(f) for f in drawings() if f.startswith("Block/")]
        for f in files:
            self.assertIn(f.name, texts)
        self.assertEqual(len(sheet.modelspace().query("INSERT")), len(files))
        self.assertGreater((SHEET / "contact-sheet.png").stat().st_size, 100000)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
