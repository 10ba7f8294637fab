"""The application common library's pick loops and selections through
cadhost: commands of the test module pick circles from a drawing of a line,
a circle and an arc, and are answered as a user would (a wrong entity, an
empty pick, Escape, the keyword P). A text in the application's style is
saved, read by ezdxf, reopened by cadhost and saved again."""

import os
import sys
import unittest

from e2e_support import read_dxf, run

MODULE = os.environ.get("APP_COMMON_PROBE", "")

NOTHING = "未选择任何的实体, 继续选择或者按下Esc键取消操作.\n"
WRONG = "选择的实体类型不合要求, 请再次选择...\n"

DRAWING = """LINE
0,0
10,0

CIRCLE
20,0
2
ARC
40,2
42,0
40,-2
"""


@unittest.skipUnless(MODULE, "the application common test module is not built")
class AppCommonPicksTest(unittest.TestCase):
    def run_picks(self, script):
        result = run(DRAWING + script, modules=[MODULE])
        self.assertEqual(result.code, 0, result.err)
        return result.out

    def test_a_pick_insists_on_its_class_until_escape(self):
        out = self.run_picks("""ACPICK
5,0

22,0
ACPICK
5,0
*cancel*
""")
        first, second = out.split("[appcommon] picked Circle")[0], out.split("[appcommon] picked Circle")[1]
        self.assertEqual(first.count(WRONG), 1)
        self.assertEqual(first.count(NOTHING), 1)
        self.assertEqual(first.count("选择圆:"), 3)
        self.assertEqual(second.count(WRONG), 1)
        self.assertIn("[appcommon] pick ended\n", second)
        self.assertNotIn("open entity", out)

    def test_a_pick_of_several_classes_ends_on_an_empty_pick(self):
        out = self.run_picks("""ACPICKS
5,0

ACPICKS
5,0
42,0
""")
        ended, rest = out.split("[appcommon] pick ended")
        self.assertEqual(ended.count(WRONG), 1)
        self.assertNotIn(NOTHING, out)
        self.assertIn("[appcommon] picked Arc", rest)

    def test_the_keyword_p(self):
        out = self.run_picks("""ACPICKP
P
ACPICKP

5,0
22,0
ACPICKP
*cancel*
""")
        self.assertIn("[appcommon] keyword P", out)
        after_keyword = out.split("[appcommon] keyword P")[1]
        self.assertEqual(after_keyword.count(NOTHING), 1)
        self.assertEqual(after_keyword.count(WRONG), 1)
        self.assertRegex(after_keyword, r"\[appcommon\] picked id [0-9A-F]+")
        self.assertIn("[appcommon] pick ended", after_keyword)

    def test_selections_keep_their_class(self):
        out = self.run_picks("""ACSELECT
all

ACSELECT
5,0

ACSELECT
*cancel*
""")
        self.assertEqual(out.count("[appcommon] selected true 1"), 1)
        self.assertEqual(out.count("[appcommon] selected false 0"), 2)

    def test_the_application_style_survives_save_and_reopen(self):
        first = run("ACTEXT\n100,50\n", modules=[MODULE], save="styled.dxf")
        self.assertEqual(first.code, 0, first.err)
        self.assertIn("[appcommon] text in TessivorCN", first.out)
        self.assertNotIn("字体文件", first.out + first.err)

        def check(doc):
            style = doc.styles.get("TessivorCN")
            self.assertEqual(style.dxf.font, "romans.shx")
            self.assertEqual(style.dxf.bigfont, "fs.shx")
            texts = doc.modelspace().query("TEXT")
            self.assertEqual(len(texts), 1)
            self.assertEqual(texts[0].dxf.text, "弱电平面图")
            self.assertEqual(texts[0].dxf.style, "TessivorCN")
            self.assertAlmostEqual(texts[0].dxf.width, 0.7)

        check(read_dxf(first.path("styled.dxf")))
        second = run("ACTEXT\n100,80\n", modules=[MODULE], drawing="styled.dxf", save="again.dxf",
                     workdir=first.workdir)
        self.assertEqual(second.code, 0, second.err)
        doc = read_dxf(second.path("again.dxf"))
        self.assertEqual([s.dxf.name for s in doc.styles if s.dxf.name == "TessivorCN"], ["TessivorCN"])
        self.assertEqual(len(doc.modelspace().query("TEXT")), 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
