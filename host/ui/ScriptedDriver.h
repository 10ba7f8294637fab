#pragma once

#include "host/ui/UiDriver.h"

namespace cad {

// Answers dialogs, message boxes, file, folder and colour dialogs and menus
// from the current ScriptInput, exactly as docs/scripts.md says. Whatever
// the script does not answer confirms nothing that asks (a message box
// answers 取消, else 否; a modal dialog open at the script's end is
// cancelled; file, folder and colour dialogs and menus choose nothing), a
// modal dialog whose next line is not its block presses its default
// button, and each is logged on standard error, so batch runs never wait.
class CAD_API ScriptedDriver : public UiDriver {
public:
    void runModal(Dialog& dialog) override;
    void dialogCreated(Dialog& dialog) override;
    void dialogRaised(Dialog& dialog) override;
    // A "[message KEY]" line answers only a box that KEY names; a box of a
    // kind (MessageBox::ask) takes only such a line. A line that does not
    // fit the box is an error, taken; the box then answers as unanswered.
    int messageBox(const std::wstring& text, const std::wstring& caption, unsigned type,
                   const std::wstring& kind) override;
    std::optional<std::vector<std::wstring>> fileDialog(const FileDialog& dialog) override;
    std::optional<std::wstring> folderDialog(const std::wstring& title, const std::wstring& initial) override;
    std::optional<int> colorDialog(int current, bool allowByLayer) override;

protected:
    // Logs the box as shown: icon, caption, kind and text.
    void logBox(const std::wstring& text, const std::wstring& caption, unsigned type, const std::wstring& kind);
    // A box the script does not answer (WHY: its end, a line that is not
    // the box's answer): 取消, else 否, else OK; a question so left is a
    // refusal of the run, a box of OK alone is not.
    int unanswered(unsigned type, const std::wstring& why);
    std::optional<ScriptLine> peekLine() override;
    std::optional<ScriptLine> nextLine() override;
    std::optional<std::wstring> askMenu(const Menu& menu) override;
    // Takes the named box answers (passesOver) at the head of the script,
    // before what a dialog reads: they are no answer to it.
    void passOverUnasked();

private:
    // The rest of the next line when it is [tag]; consumed.
    std::optional<std::wstring> answer(const wchar_t* tag);
};

} // namespace cad
