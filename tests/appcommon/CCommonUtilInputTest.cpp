// The toolbox's prompts, selections, document operations, timing and date
// texts and small conversions; the prompts are answered by a script.

#include "appcommon/CCommonUtil.h"

#include "common/drawing/DrawingTestFixture.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"
#include "host/editor/BuiltinCommands.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Display.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/editor/UserInput.h"
#include "host/ui/ComboBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <tuple>

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::Point3d;

using CCommonUtilInputTest = DrawingTest;

// One script answers all the prompts in turn, so the calls have to keep its order: blank, 12,
// cancel, blank, 2.5. A blank yields the default passed as the last argument, 3 and later 1.5.
TEST_F(CCommonUtilInputTest, NumbersTakeTheDefaultOnEnterAndFailOnEscape)
{
    int count = 0;
    double ratio = 0.0;
    answers(L"\n12\n*cancel*\n\n2.5\n");
    ASSERT_TRUE(CCommonUtil::GetInt(L"\n数量<3>:", count, 3));
    EXPECT_EQ(count, 3);
    ASSERT_TRUE(CCommonUtil::GetInt(L"\n数量<3>:", count, 3));
    EXPECT_EQ(count, 12);
    EXPECT_FALSE(CCommonUtil::GetInt(L"\n数量<3>:", count, 3));
    // A cancelled prompt leaves the variable as it was: 12 from the call before, not the default
    // 3.
    EXPECT_EQ(count, 12);
    ASSERT_TRUE(CCommonUtil::GetReal(L"\n比例<1.5>:", ratio, 1.5));
    EXPECT_EQ(ratio, 1.5);
    ASSERT_TRUE(CCommonUtil::GetReal(L"\n比例<1.5>:", ratio, 1.5));
    EXPECT_EQ(ratio, 2.5);
    EXPECT_TRUE(printed(L"数量<3>:"));
}

TEST_F(CCommonUtilInputTest, TextsEndAsTheSpacesRuleSays)
{
    answers(L"设备 名称\n*cancel*\n");
    EXPECT_EQ(CCommonUtil::GetString(L"\n名称:", true), L"设备 名称");
    EXPECT_EQ(CCommonUtil::GetString(L"\n名称:", false), L"");
}

TEST_F(CCommonUtilInputTest, PointsComeBackInTheWorld)
{
    // A user system turned a quarter to the left about (10, 0).
    cad::setCurrentUcs(cad::Matrix3d::translation(cad::Vector3d(10, 0, 0)) *
                       cad::Matrix3d::rotation(std::numbers::pi / 2, cad::Vector3d(0, 0, 1)));
    // The rotation acts first and the shift second, so the typed (1,2) turns to (-2,1) and then
    // moves by 10 to (8,1) in the world. The third answer is for GetPointFrom, the fourth cancels
    // the last prompt.
    answers(L"1,2\n1,2\n@1,0\n*cancel*\n");
    Point3d point;
    ASSERT_TRUE(CCommonUtil::GetPoint(L"\n点:", point));
    EXPECT_TRUE(point.isEqualTo(Point3d(8, 1, 0)));
    cad::Point2d point2d;
    ASSERT_TRUE(CCommonUtil::GetPoint2d(L"\n点:", point2d));
    EXPECT_TRUE(point2d.isEqualTo(cad::Point2d(8, 1)));
    // The base point is given in the world; "@" counts from the last point.
    ASSERT_TRUE(CCommonUtil::GetPointFrom(L"\n下一点:", Point3d(8, 1, 0), point));
    // In the turned system one step along X is one step along the world's Y, so "@1,0" leads from
    // (8,1) to (8,2).
    EXPECT_TRUE(point.isEqualTo(Point3d(8, 2, 0)));
    EXPECT_FALSE(CCommonUtil::GetPoint(L"\n点:", point));
}

TEST_F(CCommonUtilInputTest, SelectionsKeepOnlyTheirClass)
{
    const ObjectId line = add(new cad::Line(Point3d(0, 0, 0), Point3d(5, 0, 0)));
    const ObjectId arc = add(new cad::Arc(Point3d(0, 0, 0), 3, 0, 1));
    const ObjectId text = add(new cad::Text(Point3d(0, 0, 0), L"T", ObjectId(), 2.5));

    // The list starts with the text in it, which shows that a selection replaces what the caller
    // had. In the scripts "all" takes the three entities and the blank line ends the selecting;
    // the class filter then leaves the arc alone.
    ObjectIdArray ids{text};
    answers(L"all\n\n");
    ASSERT_TRUE(CCommonUtil::SelectArcs(L"\n选择圆弧:", ids));
    EXPECT_EQ(ids, ObjectIdArray{arc});
    answers(L"all\n\n");
    ASSERT_TRUE(CCommonUtil::SelectCurves(L"\n选择曲线:", ids));
    EXPECT_EQ(ids, (ObjectIdArray{line, arc}));
    answers(L"all\n\n");
    ASSERT_TRUE(CCommonUtil::SelectTexts(L"\n选择文字:", ids));
    EXPECT_EQ(ids, ObjectIdArray{text});
    answers(L"all\n\n");
    EXPECT_FALSE(CCommonUtil::SelectBlockReferences(L"\n选择图块:", ids));
    EXPECT_TRUE(ids.empty());

    // The text is picked first and refused with the message checked below, after which the same
    // call asks again and takes the line. One call thus uses up two picks.
    answers(pick(text) + L"\n" + pick(line) + L"\n");
    cad::Entity* curve = nullptr;
    ASSERT_TRUE(CCommonUtil::SelectCurve(L"\n选择曲线:", curve));
    EXPECT_EQ(curve->objectId(), line);
    // The entity is handed over open for write, so the caller has to close it.
    EXPECT_TRUE(curve->isWriteEnabled());
    curve->close();
    EXPECT_TRUE(printed(L"选择的实体类型不合要求, 请再次选择...\n"));

    // Unlike the selections, this call appends: the line already in the list stays and is added a
    // second time, since duplicates are not looked for.
    ObjectIdArray all{line};
    EXPECT_TRUE(CCommonUtil::GetAllCurves(all));
    EXPECT_EQ(all, (ObjectIdArray{line, line, arc}));
    ObjectIdArray none;
    EXPECT_FALSE(CCommonUtil::GetAllBlockReferences(none));
    EXPECT_TRUE(CCommonUtil::GetAllTexts(none));
}

TEST_F(CCommonUtilInputTest, ASentCommandEndsWithABlank)
{
    EXPECT_FALSE(CCommonUtil::SendCommand(L""));
    EXPECT_FALSE(cad::CommandLine::instance().hasTypedText());
    // A blank follows the name, and getString with false stops at a blank, so it gets the bare
    // name and nothing remains typed.
    ASSERT_TRUE(CCommonUtil::SendCommand(L"SetDwgScale"));
    std::wstring typed;
    ASSERT_EQ(cad::getString(false, L"\n命令:", typed), cad::rt::normal);
    EXPECT_EQ(typed, L"SetDwgScale");
    EXPECT_FALSE(cad::CommandLine::instance().hasTypedText()); // the blank ended it
}

TEST_F(CCommonUtilInputTest, ZoomingToAnEntity)
{
    const ObjectId line = add(new cad::Line(Point3d(100, 100, 0), Point3d(140, 120, 0)));
    EXPECT_FALSE(CCommonUtil::ZoomToEntityById(ObjectId(), 1.0));
    ASSERT_TRUE(CCommonUtil::ZoomToEntityById(line, 2.0));
    cad::TypedValue value;
    // The view must be centred on the middle of the line: ((100 + 140) / 2, (100 + 120) / 2) =
    // (120, 110).
    ASSERT_EQ(cad::getVar(L"VIEWCTR", value), cad::rt::normal);
    EXPECT_TRUE(value.asPoint().isEqualTo(Point3d(120, 110, 0), cad::Tol(1e-6, 1e-6)));
}

TEST_F(CCommonUtilInputTest, TheDocumentItsViewAndNewDrawings)
{
    add(new cad::Line(Point3d(100, 100, 0), Point3d(200, 150, 0)));
    EXPECT_EQ(CCommonUtil::LockCurrentDocument(), cad::Status::ok);
    EXPECT_EQ(doc_->lockCount(), 2);
    EXPECT_EQ(CCommonUtil::UnlockCurrentDocument(), cad::Status::ok);

    cad::BuiltinCommands::registerAll();
    CCommonUtil::ZoomExtents();
    cad::TypedValue centre;
    ASSERT_EQ(cad::getVar(L"VIEWCTR", centre), cad::rt::normal);
    EXPECT_TRUE(centre.asPoint().isEqualTo(Point3d(150, 125, 0), cad::Tol(1e-6, 1e-6)));

    // The zoom above may have raised the counter already, so only the difference is checked.
    const int updates = cad::displayUpdates(doc_);
    CCommonUtil::RefreshDisplay();
    EXPECT_EQ(cad::displayUpdates(doc_), updates + 1);

    const int documents = cad::DocumentManager::instance().documentCount();
    EXPECT_EQ(CCommonUtil::NewDocument(), cad::Status::ok);
    EXPECT_EQ(cad::DocumentManager::instance().documentCount(), documents + 1);
}

TEST_F(CCommonUtilInputTest, ATextFileIsChosenOrNot)
{
    // The process id in the name keeps test runs side by side from sharing or deleting one
    // another's file.
    const std::filesystem::path notes = std::filesystem::temp_directory_path() /
                                        ("toolbox-notes-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(notes) << "1\n";
    answers(L"[file] " + notes.wstring() + L"\n[file] *cancel*\n");
    EXPECT_EQ(CCommonUtil::SelectTextFile(), notes.wstring());
    EXPECT_EQ(CCommonUtil::SelectTextFile(), L"");
    std::filesystem::remove(notes);
}

TEST_F(CCommonUtilInputTest, TimingMessages)
{
    // Ticks are milliseconds: (3500 - 1000) / 1000 = 2.5. The second case relies on unsigned
    // 32-bit arithmetic: 0xFFFFFC18 lies 1000 below 2^32, so up to tick 1000 there are 2000 ticks,
    // or 2.0 seconds, where a wider difference would come out negative.
    EXPECT_DOUBLE_EQ(CCommonUtil::PrintElapsedTime(1000, 3500), 2.5);
    EXPECT_TRUE(printed(L"耗时: 2.500 s"));
    // A tick count that wrapped in between.
    EXPECT_DOUBLE_EQ(CCommonUtil::PrintElapsedTime(0xFFFFFC18u, 1000), 2.0);
    CCommonUtil::PrintTotalTime(12.3456);
    EXPECT_TRUE(printed(L"共耗时: 12.346 s"));
    CCommonUtil::PrintPoint(Point3d(1, -2.5, 0.125));
    EXPECT_TRUE(printed(L"点坐标: 1.0000000000,-2.5000000000,0.1250000000"));
}

TEST_F(CCommonUtilInputTest, DateAndTimeTexts)
{
    // 9:05:03 on 2 March 2026.
    std::tm moment{};
    // std::tm counts years from 1900 and months from 0, so the first 2 is March and the second is
    // the day.
    std::tie(moment.tm_year, moment.tm_mon, moment.tm_mday, moment.tm_hour, moment.tm_min, moment.tm_sec) =
        std::make_tuple(2026 - 1900, 2, 2, 9, 5, 3);
    EXPECT_EQ(CCommonUtil::GetDateTimeText(moment), L"2026-3-2-09:05:03");

    // The clock is read before and after the call, so the stamp has to fall between the two
    // readings even if a second passes meanwhile.
    const std::time_t before = std::time(nullptr);
    const long long stamp = std::stoll(CCommonUtil::GetTimeStampText());
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, std::time(nullptr));
    const std::wstring now = CCommonUtil::GetDateTimeText();
    EXPECT_EQ(std::count(now.begin(), now.end(), L'-'), 3);

    // The width is a minimum: 1234 is not cut to 3 digits. A negative number gets no zeros, so -5
    // with width 3 stays "-5".
    const struct {
        int number, width;
        const wchar_t* text;
    } pads[] = {{7, 3, L"007"}, {1234, 3, L"1234"}, {0, 2, L"00"}, {-5, 3, L"-5"}, {42, 0, L"42"}};
    for (const auto& p : pads)
        EXPECT_EQ(CCommonUtil::PadNumber(p.number, p.width), p.text) << p.number;
}

TEST_F(CCommonUtilInputTest, ComboBoxTexts)
{
    cad::ComboBox combo;
    for (const wchar_t* item : {L"Alpha", L"Beta", L"Gamma"})
        combo.addString(item);
    // "beta" finds "Beta" because case is ignored. "Delta" is not in the list and selects item 0,
    // so the earlier selection is not kept.
    CCommonUtil::SelectComboText(combo, L"beta");
    EXPECT_EQ(combo.curSel(), 1);
    EXPECT_EQ(CCommonUtil::GetComboText(combo), L"Beta");
    CCommonUtil::SelectComboText(combo, L"Delta");
    EXPECT_EQ(combo.curSel(), 0);
    cad::ComboBox empty;
    EXPECT_EQ(CCommonUtil::GetComboText(empty), L"");
}

TEST_F(CCommonUtilInputTest, FolderTexts)
{
    // Appending leaves a text alone that already ends in a backslash or a slash, while an empty
    // one becomes a lone backslash. Trimming takes off all the separators at the end, two of them
    // in the third case.
    const struct {
        const wchar_t* text;
        const wchar_t* appended;
        const wchar_t* trimmed;
    } cases[] = {{L"", L"\\", L""},
                 {L"C:\\app", L"C:\\app\\", L"C:\\app"},
                 {L"C:\\app\\\\", L"C:\\app\\\\", L"C:\\app"},
                 {L"/opt/app/", L"/opt/app/", L"/opt/app"}};
    for (const auto& c : cases) {
        std::wstring appended = c.text, trimmed = c.text;
        CCommonUtil::AppendBackslash(appended);
        CCommonUtil::TrimTrailingBackslashes(trimmed);
        EXPECT_EQ(appended, c.appended);
        EXPECT_EQ(trimmed, c.trimmed);
    }
    const std::wstring folder = CCommonUtil::GetModuleFolder();
    EXPECT_EQ(folder.back(), L'/');
    // The folder of the program the library is linked into.
    EXPECT_EQ(folder, std::filesystem::read_symlink("/proc/self/exe").parent_path().wstring() + L"/");
}

TEST_F(CCommonUtilInputTest, Conversions)
{
    EXPECT_EQ(CCommonUtil::BoolToText(true), L"true");
    EXPECT_EQ(CCommonUtil::BoolToText(false), L"false");
    EXPECT_EQ(CCommonUtil::ParseDouble(L" 12.5mm"), 12.5);
    EXPECT_EQ(CCommonUtil::ParseDouble(L"mm"), 0.0);
    EXPECT_TRUE(CCommonUtil::EqualsNoCase(L"Cable", L"cABLE"));
    EXPECT_TRUE(CCommonUtil::ContainsNoCase(L"bas", {L"FAS", L"BAS"}));
    EXPECT_FALSE(CCommonUtil::ContainsNoCase(L"pds", {L"FAS", L"BAS"}));
    std::vector<std::wstring> array{L"old"};
    EXPECT_EQ(CCommonUtil::ToStringArray({L"a", L"b"}, array), 2);
    EXPECT_EQ(array, (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(CCommonUtil::ToIntVector({3, 1, 2}), (std::vector<int>{3, 1, 2}));

    EXPECT_DOUBLE_EQ(CCommonUtil::RadianToDegree(std::numbers::pi / 2), 90.0);
    EXPECT_DOUBLE_EQ(CCommonUtil::DegreeToRadian(180.0), std::numbers::pi);
    EXPECT_TRUE(CCommonUtil::IsEqual(1.0, 1.05, 0.1));
    // 1.1 - 1.0 comes out slightly above 0.1 in binary, so this pair does not settle whether the
    // limit itself counts as equal.
    EXPECT_FALSE(CCommonUtil::IsEqual(1.0, 1.1, 0.1));
    // The limit lies between 5e-5 and 2e-4, and 1e-4 itself does not yet count as non-zero. The
    // sign plays no part, as -2e-4 shows.
    EXPECT_TRUE(CCommonUtil::IsZero(5e-5));
    EXPECT_FALSE(CCommonUtil::IsZero(2e-4));
    EXPECT_TRUE(CCommonUtil::IsNonZero(-2e-4));
    EXPECT_FALSE(CCommonUtil::IsNonZero(1e-4));

    // A base of zero or less gives 0, which avoids the infinity of 0 to the power -1 and the NaN
    // of -2 to the power 0.5. It also means that -2 squared gives 0, not 4.
    for (const double exponent : {0.5, 2.0, -1.0}) {
        EXPECT_EQ(CCommonUtil::SafePow(0.0, exponent), 0.0);
        EXPECT_EQ(CCommonUtil::SafePow(-2.0, exponent), 0.0);
    }
    EXPECT_DOUBLE_EQ(CCommonUtil::SafePow(4.0, 0.5), 2.0);
    // The remainder takes the sign of the dividend, so -7.5 gives -1.5 and not 0.5. A zero divisor
    // hands the dividend back.
    EXPECT_DOUBLE_EQ(CCommonUtil::Remainder(7.5, 2.0), 1.5);
    EXPECT_DOUBLE_EQ(CCommonUtil::Remainder(-7.5, 2.0), -1.5);
    EXPECT_DOUBLE_EQ(CCommonUtil::Remainder(7.5, 0.0), 7.5);

    EXPECT_DOUBLE_EQ(CCommonUtil::DivideByThousand(2500), 2.5);
    EXPECT_DOUBLE_EQ(CCommonUtil::DivideByTenThousand(25000), 2.5);
    EXPECT_DOUBLE_EQ(CCommonUtil::DivideByMillion(2500000), 2.5);
    EXPECT_DOUBLE_EQ(CCommonUtil::IntDivideByThousand(1500), 1.5);
    EXPECT_DOUBLE_EQ(CCommonUtil::ThousandDividedBy(0), 1.0);
    EXPECT_DOUBLE_EQ(CCommonUtil::ThousandDividedBy(100), 10.0);
}
