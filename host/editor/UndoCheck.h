#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace cad {

class Document;

// A developer's check of undo, switched on by CADHOST_UNDO_CHECK (a folder):
// around each command that changes a drawing, the drawing is written before
// and after it, then after U and after REDO; the drawing after U must be the
// one before the command, and the drawing after REDO the one after it, to
// the byte. A difference is reported on standard error ("undo check
// failed"), with the four files kept in the folder. The end-to-end tests run
// with it to hold undo to every command they run.
class UndoCheck {
public:
    // The check when the environment asks for it, else null.
    static UndoCheck* active();

    void before(Document& doc);
    // Writes the drawing after the command while its group is still open:
    // what drawing for the file adds (a table's vertical text style) joins
    // the group, as it would were the drawing displayed before the
    // command's end.
    void closing(Document& doc);
    void after(Document& doc, const std::wstring& command);

private:
    explicit UndoCheck(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::string written(Document& doc, const char* name);
    void report(const std::wstring& command, const char* what, const std::string& expected, const std::string& actual,
                const char* expectedName, const char* actualName);

    std::filesystem::path folder_;
    std::string before_;
    std::string after_;
    std::uint64_t groupsBefore_ = 0;
    int failures_ = 0;
};

} // namespace cad
