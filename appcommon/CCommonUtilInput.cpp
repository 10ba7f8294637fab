// The toolbox's prompts, selections, the current document and its view,
// timing and date texts, and small conversions.

#include "appcommon/CCommonUtil.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CViewUtil.h"
#include "common/geometry/CMathUtil.h"

#include "host/database/Curve.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Display.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"
#include "host/ui/ComboBox.h"
#include "host/ui/FileDialog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace common_util_input {

// True with the typed value, or with the default for Enter alone.
template <class T> bool TakeOrDefault(int code, T& value, T typed, T defaultValue)
{
    // Any other code, such as a cancelled prompt, returns false and leaves value as the caller set
    // it.
    if (code == cad::rt::normal)
        value = typed;
    else if (code == cad::rt::none)
        value = defaultValue;
    else
        return false;
    return true;
}

bool IsFolderSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

} // namespace common_util_input

// Command-line input -------------------------------------------------------------

std::wstring CCommonUtil::GetString(const wchar_t* prompt, bool allowSpaces)
{
    // A cancelled prompt and an empty entry both give an empty text, so callers cannot tell them
    // apart.
    std::wstring text;
    if (cad::getString(allowSpaces, prompt, text) != cad::rt::normal)
        return std::wstring();
    return text;
}

bool CCommonUtil::GetInt(const wchar_t* prompt, int& value, int defaultValue)
{
    int typed = 0;
    const int code = cad::getInt(prompt, typed);
    return common_util_input::TakeOrDefault(code, value, typed, defaultValue);
}

bool CCommonUtil::GetReal(const wchar_t* prompt, double& value, double defaultValue)
{
    double typed = 0.0;
    const int code = cad::getReal(prompt, typed);
    return common_util_input::TakeOrDefault(code, value, typed, defaultValue);
}

// The host reports the point in the user coordinate system, and callers get it in world
// coordinates. On false the point is unchanged.
bool CCommonUtil::GetPoint(const wchar_t* prompt, cad::Point3d& point)
{
    cad::Point3d typed;
    if (cad::getPoint(nullptr, prompt, typed) != cad::rt::normal)
        return false;
    point = cad::ucsToWorld(typed);
    return true;
}

bool CCommonUtil::GetPoint2d(const wchar_t* prompt, cad::Point2d& point)
{
    cad::Point3d picked;
    if (!GetPoint(prompt, picked))
        return false;
    // The height is dropped after the change to world coordinates, so the result is the projection
    // onto the world plane, not onto a tilted user plane.
    point = picked.convert2d();
    return true;
}

bool CCommonUtil::GetPointFrom(const wchar_t* prompt, const cad::Point3d& base, cad::Point3d& point)
{
    // The prompt expects its base point in the same user coordinates it answers in, so the world
    // base is converted on the way in and the picked point on the way out.
    const cad::Point3d baseInUcs = cad::worldToUcs(base);
    cad::Point3d typed;
    if (cad::getPoint(&baseInUcs, prompt, typed) != cad::rt::normal)
        return false;
    point = cad::ucsToWorld(typed);
    return true;
}

// Selection ------------------------------------------------------------------------

bool CCommonUtil::SelectCurve(const wchar_t* prompt, cad::Entity*& pEnt)
{
    return CSelectUtil::PromptSelectEntity(prompt, pEnt, cad::Curve::desc(), true);
}

bool CCommonUtil::SelectBlockReference(const wchar_t* prompt, cad::Entity*& pEnt)
{
    return CSelectUtil::PromptSelectEntity(prompt, pEnt, cad::BlockReference::desc(), true);
}

bool CCommonUtil::SelectTexts(const wchar_t* prompt, cad::ObjectIdArray& ids)
{
    return CSelectUtil::PromptSelectEnts(prompt, ids, cad::Text::desc());
}

bool CCommonUtil::SelectCurves(const wchar_t* prompt, cad::ObjectIdArray& ids)
{
    return CSelectUtil::PromptSelectEnts(prompt, ids, cad::Curve::desc());
}

bool CCommonUtil::SelectBlockReferences(const wchar_t* prompt, cad::ObjectIdArray& ids)
{
    return CSelectUtil::PromptSelectEnts(prompt, ids, cad::BlockReference::desc());
}

bool CCommonUtil::SelectArcs(const wchar_t* prompt, cad::ObjectIdArray& ids)
{
    return CSelectUtil::PromptSelectEnts(prompt, ids, cad::Arc::desc());
}

bool CCommonUtil::SelectLines(const wchar_t* prompt, cad::ObjectIdArray& ids)
{
    return CSelectUtil::PromptSelectEnts(prompt, ids, cad::Line::desc());
}

// The result says whether ids holds something after the call; a failed selection is not reported
// apart from an empty one.
bool CCommonUtil::GetAllCurves(cad::ObjectIdArray& ids)
{
    CSelectUtil::Select(cad::Curve::desc(), ids);
    return !ids.empty();
}

bool CCommonUtil::GetAllBlockReferences(cad::ObjectIdArray& ids)
{
    CSelectUtil::Select(cad::BlockReference::desc(), ids);
    return !ids.empty();
}

bool CCommonUtil::GetAllTexts(cad::ObjectIdArray& ids)
{
    CSelectUtil::Select(cad::Text::desc(), ids);
    return !ids.empty();
}

// The current document and its view ------------------------------------------------

cad::Status CCommonUtil::LockCurrentDocument()
{
    // Lock and unlock each look up the current document afresh. The pair must run with the same
    // document current, or the unlock goes to a different one than was locked.
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    return documents.lockDocument(documents.curDocument(), cad::DocLockMode::write, nullptr, nullptr, true);
}

cad::Status CCommonUtil::UnlockCurrentDocument()
{
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    return documents.unlockDocument(documents.curDocument());
}

cad::Status CCommonUtil::NewDocument()
{
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    // The two context calls must stay paired. The result is therefore tested after leaving, so
    // that a failed creation also leaves the application context.
    documents.enterApplicationContext();
    const cad::Document* created = documents.newDocument();
    documents.leaveApplicationContext();
    return created ? cad::Status::ok : cad::Status::failure;
}

bool CCommonUtil::SendCommand(const std::wstring& command)
{
    if (command.empty())
        return false;
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    // The added blank acts as Enter and ends the last word of the command. The true returned below
    // means that the text was handed to the host, not that the command has run or succeeded.
    documents.sendStringToExecute(documents.curDocument(), command + L" ", false, false, true);
    return true;
}

// The underscores select the host's language-independent command names, so this also works in a
// localised installation.
void CCommonUtil::ZoomExtents() { cad::CommandProcessor::instance().command({L"_Zoom", L"_e"}); }

void CCommonUtil::ZoomToWindow(const cad::Point3d& corner, const cad::Point3d& opposite, double factor)
{
    CViewUtil::Set(corner, opposite, factor);
}

void CCommonUtil::ZoomToEntity(const cad::Entity* pEnt, double factor) { CViewUtil::Set(pEnt, factor); }

// False means that the entity could not be opened; the zoom itself reports nothing back.
bool CCommonUtil::ZoomToEntityById(cad::ObjectId id, double factor)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    if (!entity)
        return false;
    ZoomToEntity(entity.object(), factor);
    return true;
}

void CCommonUtil::RefreshDisplay() { cad::updateDisplay(); }

// Timing, dates and texts -----------------------------------------------------------

double CCommonUtil::PrintElapsedTime(std::uint32_t startTick, std::uint32_t endTick)
{
    // Unsigned difference: a tick count that wrapped between the two still
    // gives the time between them.
    const double seconds = static_cast<std::uint32_t>(endTick - startTick) / 1000.0;
    // Ticks are milliseconds: a start of 4294967000 and an end of 704 are 296 + 704 = 1000 apart
    // and print as 1.000 s. Spans of 2^32 ms, about 49.7 days, or longer lose whole wraps.
    cad::print(L"\n耗时: %.3f s", seconds);
    return seconds;
}

void CCommonUtil::PrintTotalTime(double seconds) { cad::print(L"\n共耗时: %.3f s", seconds); }

void CCommonUtil::PrintPoint(const cad::Point3d& point)
{
    cad::print(L"\n点坐标: %.10f,%.10f,%.10f", point.x, point.y, point.z);
}

std::wstring CCommonUtil::GetTimeStampText()
{
    // 64 bits, so the text stays right after 2038.
    return std::to_wstring(static_cast<long long>(std::time(nullptr)));
}

std::wstring CCommonUtil::GetDateTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // This form fills the caller's structure instead of the buffer that localtime shares between
    // threads.
    localtime_r(&now, &local);
    return GetDateTimeText(local);
}

// Years count from 1900 and months from 0 in std::tm. A year of 124, month 2, day 5 and time
// 9:07:02 give 2024-3-5-09:07:02. Month and day are not padded, so these texts do not sort by
// date.
std::wstring CCommonUtil::GetDateTimeText(const std::tm& localTime)
{
    // The padded texts are temporaries that live until the end of this full expression, so their
    // pointers hold for the format call. Do not store the pointers in variables first.
    return cad::format(L"%d-%d-%d-%s:%s:%s", localTime.tm_year + 1900, localTime.tm_mon + 1, localTime.tm_mday,
                       PadNumber(localTime.tm_hour, 2).c_str(), PadNumber(localTime.tm_min, 2).c_str(),
                       PadNumber(localTime.tm_sec, 2).c_str());
}

std::wstring CCommonUtil::PadNumber(int number, int width)
{
    std::wstring text = std::to_wstring(number);
    // Longer texts stay whole: 7 at width 2 gives 07, 123 stays 123. The length test also keeps
    // the unsigned subtraction from wrapping. Negative numbers are left alone, as zeros would land
    // before the sign and turn -5 into 00-5 at width 4.
    if (number >= 0 && static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), L'0');
    return text;
}

std::wstring CCommonUtil::SelectTextFile()
{
    cad::FileDialog dialog(cad::FileDialog::Mode::open, L"文本(*.txt) | *.txt ||", L"txt", L"*.txt");
    dialog.setOverwritePrompt(true);
    // An empty text means that the dialog was cancelled.
    return dialog.run() ? dialog.path() : std::wstring();
}

void CCommonUtil::SelectComboText(cad::ComboBox& comboBox, const std::wstring& text)
{
    const int index = comboBox.findStringExact(-1, text);
    // A text that is not in the list selects the first item, so the box may afterwards show
    // something other than what was asked for.
    comboBox.setCurSel(index < 0 ? 0 : index);
}

std::wstring CCommonUtil::GetComboText(const cad::ComboBox& comboBox)
{
    // A negative index means that nothing is selected, which must not reach itemText.
    const int selected = comboBox.curSel();
    return selected < 0 ? std::wstring() : comboBox.itemText(selected);
}

std::wstring CCommonUtil::GetModuleFolder()
{
    // The result ends in a slash, so a file name can be appended directly; AppendBackslash accepts
    // that slash and adds nothing.
    return CAppDirectoryUtil::GetCurrentDirectoryW(ThisModuleInstance()) + L"/";
}

// An empty text becomes a lone backslash. A text that ends in a forward slash stays as it is.
void CCommonUtil::AppendBackslash(std::wstring& text)
{
    if (text.empty() || !common_util_input::IsFolderSeparator(text.back()))
        text += L'\\';
}

void CCommonUtil::TrimTrailingBackslashes(std::wstring& text)
{
    while (!text.empty() && common_util_input::IsFolderSeparator(text.back()))
        text.pop_back();
}

// Conversions and numbers -------------------------------------------------------------

std::wstring CCommonUtil::BoolToText(bool value) { return value ? L"true" : L"false"; }

double CCommonUtil::ParseDouble(const std::wstring& text) { return CConvertUtil::ToDouble(text); }

bool CCommonUtil::EqualsNoCase(const std::wstring& a, const std::wstring& b) { return cad::equalsNoCase(a, b); }

bool CCommonUtil::ContainsNoCase(const std::wstring& text, const std::vector<std::wstring>& texts)
{
    return std::any_of(texts.begin(), texts.end(), [&](const std::wstring& t) { return EqualsNoCase(t, text); });
}

int CCommonUtil::ToStringArray(const std::vector<std::wstring>& texts, std::vector<std::wstring>& array)
{
    array = texts;
    return static_cast<int>(array.size());
}

std::vector<int> CCommonUtil::ToIntVector(const cad::IntArray& values) { return {values.begin(), values.end()}; }

double CCommonUtil::RadianToDegree(double angle) { return angle * 180.0 / CMathUtil::PI(); }

double CCommonUtil::DegreeToRadian(double angle) { return angle * CMathUtil::PI() / 180.0; }

// The comparison is strict, so the tolerance must be above 0; with 0, even identical values
// compare as different.
bool CCommonUtil::IsEqual(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

bool CCommonUtil::IsZero(double value) { return std::fabs(value) < 1e-4; }

// Not the exact opposite of IsZero: a size of exactly 1e-4 and a NaN fail both tests.
bool CCommonUtil::IsNonZero(double value) { return std::fabs(value) > 1e-4; }

// A base below 1e-10, negatives included, gives 0 even for an exponent of 0. This avoids the NaN
// of a negative base with a fractional exponent and the infinity of 0 with a negative one.
double CCommonUtil::SafePow(double base, double exponent) { return base < 1e-10 ? 0.0 : std::pow(base, exponent); }

// The quotient is cut towards zero, so the result takes the sign of a: 7.5 and 2 give 7.5 - 3 * 2
// = 1.5, and -7.5 and 2 give -1.5.
double CCommonUtil::Remainder(double a, double b)
{
    // The quotient is cut to the 32-bit range instead of overflowing; a
    // divisor of 0 leaves a.
    const double quotient = std::trunc(a / b);
    if (!std::isfinite(quotient))
        return a;
    constexpr double low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
    // Once the quotient is clamped the result is no longer smaller than b: 1e10 and 1 give 1e10 -
    // 2147483647 = 7852516353.
    return a - b * std::clamp(quotient, low, high);
}

double CCommonUtil::DivideByThousand(double value) { return value / 1000.0; }

double CCommonUtil::DivideByTenThousand(double value) { return value / 10000.0; }

double CCommonUtil::DivideByMillion(double value) { return value / 1000000.0; }

// The divisor is a double, so the fraction survives: 1500 gives 1.5.
double CCommonUtil::IntDivideByThousand(int value) { return value / 1000.0; }

// Zero and negative values give 1.0, which also avoids the division by zero; 4 gives 250.
double CCommonUtil::ThousandDividedBy(int value) { return value < 1 ? 1.0 : 1000.0 / value; }
