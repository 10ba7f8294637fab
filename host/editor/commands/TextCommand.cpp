/*
 * Asks for the placement and then for one line of text, and creates the entity only when both are
 * given, so leaving a prompt or typing nothing adds no text.
 */
#include "host/editor/commands/TextCommand.h"

#include "host/database/entities/Text.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"
#include "host/editor/commands/TextPlacement.h"

namespace cad {

void TextCommand::run()
{
    TextPlacement placement;
    if (!placement.ask())
        return;
    std::wstring contents;
    if (getString(true, L"\nEnter text: ", contents) != rt::normal || contents.empty())
        return;
    auto* text = new Text();
    text->setTextString(contents);
    placement.applyTo(*text);
    CommandSupport::post(text);
}

} // namespace cad
