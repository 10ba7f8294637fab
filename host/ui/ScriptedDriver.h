#pragma once

#include "host/ui/UiDriver.h"

namespace cad {

// Answers dialogs, message boxes, file, folder and colour dialogs and menus
// from the current ScriptInput, exactly as docs/scripts.md says. Whatever
// the script does not answer takes its default (modal dialogs: the default
// button; message boxes: the default button; file, folder and colour
// dialogs and menus: cancel), and is logged on standard error, so batch
// runs never wait.
class CAD_API ScriptedDriver : public UiDriver {
public:
    void runModal(Dialog& dialog) override;
    void dialogCreated(Dialog& dialog) override;
    void dialogRaised(Dialog& dialog) override;
    // A "[message KEY]" line answers only a box that KEY names; a box of a
    // kind (MessageBox::ask) takes only such a line. A line that does not
    // fit the box is an error, taken, and the box takes its default.
    int messageBox(const std::wstring& text, const std::wstring& caption, unsigned type,
                   const std::wstring& kind) override;
    std::optional<std::vector<std::wstring>> fileDialog(const FileDialog& dialog) override;
    std::optional<std::wstring> folderDialog(const std::wstring& title, const std::wstring& initial) override;
    std::optional<int> colorDialog(int current, bool allowByLayer) override;

protected:
    // Logs the box as shown: icon, caption, kind and text.
    void logBox(const std::wstring& text, const std::wstring& caption, unsigned type, const std::wstring& kind);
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
