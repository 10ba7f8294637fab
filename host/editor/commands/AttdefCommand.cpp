/*
 * Toggles the attribute modes in a loop, asks for the texts and the placement, and then creates
 * the definition. Nothing is allocated until the last answer is in, so a cancel at any prompt can
 * simply return.
 */
#include "host/editor/commands/AttdefCommand.h"

#include "host/database/entities/AttributeDefinition.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"
#include "host/editor/commands/TextPlacement.h"

namespace cad {

namespace {

const wchar_t* yesNo(bool on) { return on ? L"Y" : L"N"; }

} // namespace

void AttdefCommand::run()
{
    bool invisible = false, constant = false, verify = false, preset = false, lockPosition = true;
    for (;;) {
        CommandSupport::print(std::wstring(L"\nCurrent attribute modes: Invisible=") + yesNo(invisible) +
                              L" Constant=" + yesNo(constant) + L" Verify=" + yesNo(verify) + L" Preset=" +
                              yesNo(preset) + L" Lock position=" + yesNo(lockPosition) + L"\n");
        initGet(0, L"Invisible Constant Verify Preset Lock");
        std::wstring kw;
        const int rc = getKword(L"\nEnter an option to change [Invisible/Constant/Verify/Preset/Lock position] <done>: ",
                                kw);
        // Enter alone ends the mode loop and goes on; any other result without a keyword leaves
        // the command.
        if (rc == rt::none)
            break;
        if (rc != rt::normal)
            return;
        // A reference to the chosen flag, so one statement toggles whichever was named. Lock is
        // what remains after the four comparisons; naming it once turns lockPosition from true to
        // false.
        bool& mode = kw == L"Invisible" ? invisible
                     : kw == L"Constant" ? constant
                     : kw == L"Verify"   ? verify
                     : kw == L"Preset"   ? preset
                                         : lockPosition;
        mode = !mode;
    }
    std::wstring tag, prompt, value;
    // An empty tag is asked for again; only a result other than rt::normal gets out of this loop.
    while (tag.empty())
        if (getString(false, L"\nEnter attribute tag name: ", tag) != rt::normal)
            return;
    // A constant attribute is not asked for a prompt, so its prompt stays empty here.
    if (!constant && getString(true, L"\nEnter attribute prompt: ", prompt) != rt::normal)
        return;
    const wchar_t* valuePrompt = constant ? L"\nEnter attribute value: " : L"\nEnter default attribute value: ";
    if (getString(true, valuePrompt, value) != rt::normal)
        return;
    TextPlacement placement;
    if (!placement.ask())
        return;
    // An empty prompt, whether skipped or answered with Enter, is replaced by the tag. The text's
    // placement is applied in the next step.
    auto* definition = new AttributeDefinition(Point3d(), value, tag, prompt.empty() ? tag : prompt);
    placement.applyTo(*definition);
    definition->setInvisible(invisible);
    definition->setConstant(constant);
    definition->setVerifiable(verify);
    definition->setPreset(preset);
    definition->setLockPositionInBlock(lockPosition);
    CommandSupport::post(definition);
}

} // namespace cad
