#pragma once

#include "host/ui/ScriptedDriver.h"

namespace cad {

class Desktop;

// Presents the dialog model in the desktop window: every dialog as a real
// window, message boxes, file, folder and colour dialogs and popup menus as
// Qt's own. While the run's script has lines it answers exactly as the
// scripted driver does (the windows show what happens); then the person
// answers, and what they do is recorded as the script lines that would do
// the same.
class DesktopDriver : public ScriptedDriver {
public:
    explicit DesktopDriver(Desktop& desktop);
    ~DesktopDriver() override;

    void runModal(Dialog& dialog) override;
    void dialogCreated(Dialog& dialog) override;
    void dialogRaised(Dialog& dialog) override;
    int messageBox(const std::wstring& text, const std::wstring& caption, unsigned type,
                   const std::wstring& kind) override;
    std::optional<std::vector<std::wstring>> fileDialog(const FileDialog& dialog) override;
    std::optional<std::wstring> folderDialog(const std::wstring& title, const std::wstring& initial) override;
    std::optional<int> colorDialog(int current, bool allowByLayer) override;
    // A box left without an answer because SIGTERM or SIGHUP ended the run,
    // as on the terminal whose input ended: it answers as cancelled (取消,
    // else 否), and the question about unsaved changes takes it as no
    // answer. A modal dialog so left is cancelled, never confirmed.
    bool lastBoxUnanswered() const override { return lastBoxUnanswered_; }

    // Takes the events of the script; the person's events reach the
    // command line as lines.
    int takeEvents() override;

protected:
    // The script's lines while it has any; then what the person types at
    // the command line (a dialog block typed there, as on the terminal),
    // waited for.
    std::optional<ScriptLine> peekLine() override;
    std::optional<ScriptLine> nextLine() override;
    std::optional<std::wstring> askMenu(const Menu& menu) override;

private:
    // Whether the person answers now (no script lines are left, the window
    // is open); a finished script with a screenshot ends the run here.
    bool personAnswers();
    // SIGTERM or SIGHUP ends the run while the box asks: 取消, else 否, as
    // on the terminal; not the script's refusal, the run ends by the signal.
    int unansweredAtSignal(unsigned type);

    Desktop& desktop_;
    bool lastBoxUnanswered_ = false;
};

} // namespace cad
