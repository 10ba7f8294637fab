/*
 * Gathers the point, justification, style, height and rotation of a text by prompts, then puts
 * them on a text entity. The asking must succeed before the values are applied; a false answer
 * means that the caller should give up. Style and height start from the drawing's current values,
 * and new answers are written back as the defaults for the next text. Input stays in user
 * coordinates until the entity is complete and is transformed as a whole.
 */
#include "host/editor/commands/TextPlacement.h"

#include "host/database/Database.h"
#include "host/database/SymbolNameOf.h"
#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/entities/Text.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"

namespace cad {

namespace {

// Ties a keyword to its point prompt and to the two alignment modes it sets. The keyword is
// compared exactly, so it must be spelled as in the initGet lists below.
struct Justification {
    const wchar_t* keyword;
    const wchar_t* prompt;
    TextHorzMode horizontal;
    TextVertMode vertical;
};

const Justification kJustifications[] = {
    {L"Left", L"\nSpecify start point of text: ", TextHorzMode::left, TextVertMode::base},
    {L"Center", L"\nSpecify center point of text: ", TextHorzMode::center, TextVertMode::base},
    {L"Right", L"\nSpecify right endpoint of text baseline: ", TextHorzMode::right, TextVertMode::base},
    {L"Middle", L"\nSpecify middle point of text: ", TextHorzMode::middle, TextVertMode::base},
    {L"TL", L"\nSpecify top-left point of text: ", TextHorzMode::left, TextVertMode::top},
    {L"TC", L"\nSpecify top-center point of text: ", TextHorzMode::center, TextVertMode::top},
    {L"TR", L"\nSpecify top-right point of text: ", TextHorzMode::right, TextVertMode::top},
    {L"ML", L"\nSpecify middle-left point of text: ", TextHorzMode::left, TextVertMode::middle},
    {L"MC", L"\nSpecify middle point of text: ", TextHorzMode::center, TextVertMode::middle},
    {L"MR", L"\nSpecify middle-right point of text: ", TextHorzMode::right, TextVertMode::middle},
    {L"BL", L"\nSpecify bottom-left point of text: ", TextHorzMode::left, TextVertMode::bottom},
    {L"BC", L"\nSpecify bottom-center point of text: ", TextHorzMode::center, TextVertMode::bottom},
    {L"BR", L"\nSpecify bottom-right point of text: ", TextHorzMode::right, TextVertMode::bottom},
};

// False ends the command: the prompt was left or the style table could not be opened. Enter and an
// unknown name both answer true with the style unchanged, so the caller asks for the start point
// again.
bool chooseStyle(Database* db, ObjectId& styleId)
{
    std::wstring name;
    const std::wstring prompt = L"\nEnter style name <" + symbolNameOf(styleId, L"Standard") + L">: ";
    if (getString(true, prompt.c_str(), name) != rt::normal)
        return false;
    if (name.empty())
        return true;
    TextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, OpenMode::forRead) != Status::ok)
        return false;
    ObjectId id;
    const bool found = table->getAt(name, id) == Status::ok;
    table->close();
    if (!found) {
        CommandSupport::print(L"\nCannot find text style \"" + name + L"\".\n");
        return true;
    }
    styleId = id;
    // The choice becomes the drawing's current style at once and stays so even if a later prompt
    // is cancelled.
    db->setTextstyle(id);
    return true;
}

} // namespace

bool TextPlacement::ask()
{
    Database* db = CommandSupport::database();
    style = db->textstyle();
    height = db->textsize();
    CommandSupport::print(L"\nCurrent text style:  \"" + symbolNameOf(style, L"Standard") + L"\"  Text height:  " +
                          CommandSupport::number(height) + L"\n");
    for (;;) {
        // The justifications may also be given at once.
        initGet(0, L"Justify Style Left Center Right Middle TL TC TR ML MC MR BL BC BR");
        const int rc = getPoint(nullptr, L"\nSpecify start point of text or [Justify/Style]: ", point);
        if (rc == rt::normal)
            break;
        if (rc != rt::keyword)
            return false;
        std::wstring kw;
        getInput(kw);
        if (kw == L"Style") {
            if (!chooseStyle(db, style))
                return false;
            continue;
        }
        initGet(0, L"Left Center Right Middle TL TC TR ML MC MR BL BC BR");
        // A justification typed at the first prompt skips this question; only Justify leads to it,
        // and the answer replaces kw for the search below.
        if (kw == L"Justify" &&
            getKword(L"\nEnter an option [Left/Center/Right/Middle/TL/TC/TR/ML/MC/MR/BL/BC/BR]: ", kw) != rt::normal)
            return false;
        // When the question above was skipped, its keyword list is still waiting for the next
        // input. Clearing it keeps the point prompt from accepting those keywords.
        initGet(0, nullptr);
        for (const auto& j : kJustifications)
            if (kw == j.keyword) {
                // The modes are set before the point is asked for, and the point replaces the
                // start point that was not given.
                horizontal = static_cast<int>(j.horizontal);
                vertical = static_cast<int>(j.vertical);
                if (getPoint(nullptr, j.prompt, point) != rt::normal)
                    return false;
            }
        break;
    }
    // The height already holds the drawing's default, which is offered in the prompt; zero and
    // negative heights are not accepted.
    if (!CommandSupport::askReal(L"\nSpecify height <" + CommandSupport::number(height) + L">: ", height,
                                 initget::noZero | initget::noNegative))
        return false;
    if (!CommandSupport::askAngle(L"\nSpecify rotation angle of text <0>: ", &point, rotation))
        return false;
    // Stored after the last question, so a cancelled height or rotation leaves the drawing's text
    // size as it was.
    db->setTextsize(height);
    return true;
}

// Sets all values in user coordinates first and transforms last. Values set after the transform
// would mix user coordinates into a text already in world coordinates.
void TextPlacement::applyTo(Text& text) const
{
    text.setTextStyle(style);
    text.setHeight(height);
    text.setRotation(rotation);
    text.setPosition(point);
    // With both modes 0 the position alone places the text. Other justifications also need the
    // alignment point, which gets the same picked point.
    if (horizontal != 0 || vertical != 0) {
        text.setHorizontalMode(static_cast<TextHorzMode>(horizontal));
        text.setVerticalMode(static_cast<TextVertMode>(vertical));
        text.setAlignmentPoint(point);
    }
    Matrix3d ucs;
    getCurrentUcs(ucs);
    if (!ucs.isEqualTo(Matrix3d()))
        text.transformBy(ucs);
}

} // namespace cad
