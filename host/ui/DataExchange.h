#pragma once

#include "host/CadApi.h"
#include "host/ui/NumberText.h"

#include <string>

namespace cad {

class Control;
class Dialog;

// Moves values between a dialog's members and its controls, with range
// checks, as a dialog's doDataExchange calls it. When saving, a value that
// cannot be read or is out of range shows a message box saying why, puts
// the focus on the control and fails the exchange; the calls after a
// failure do nothing. Range checks apply only when saving, to the value of
// the control exchanged last.
class CAD_API DataExchange {
public:
    DataExchange(Dialog& dialog, bool saveAndValidate);

    bool saving() const { return saving_; }
    bool failed() const { return failed_; }
    Dialog& dialog() const { return dialog_; }

    void text(int id, std::wstring& value);
    void number(int id, int& value);
    void number(int id, unsigned& value);
    void number(int id, double& value);
    // A number the drawing holds scale times (a length in metres that
    // becomes millimetres of the drawing: 1000): refused, as nan is, when
    // the drawing could not hold it scaled.
    void number(int id, double& value, double scale);
    void check(int id, int& value);
    // Index of the checked radio button in the group that starts at firstId
    // (-1 when none is checked).
    void radio(int firstId, int& value);
    void comboIndex(int id, int& index);
    // Loading selects the first entry with the text as prefix (drop list)
    // or sets the edit text; saving reads the text.
    void comboText(int id, std::wstring& value);
    // As comboText, but loading selects by whole text, ignoring case.
    void comboTextExact(int id, std::wstring& value);
    void listIndex(int id, int& index);
    void listText(int id, std::wstring& value);
    void colorIndex(int id, int& index);
    // Binds a member control to the resource control of that id.
    void control(int id, Control& member);

    void range(int value, int min, int max);
    void range(unsigned value, unsigned min, unsigned max);
    void range(double value, double min, double max);
    void maxChars(const std::wstring& value, int count);

    // Fails the exchange with a message about the last control.
    void fail(const std::wstring& message);

private:
    Control* prepare(int id);
    // With the control of that id as a C, calls save or load as the
    // direction of the exchange says; nothing when it is missing.
    template <class C, class Save, class Load> void exchange(int id, Save save, Load load);
    // Also tells the control that it takes a number of the kind, so that
    // a driver can refuse other text as it is typed.
    template <class T> void numberOf(int id, T& value, NumberText::Kind kind, double scale = 1.0);
    template <class T> void inRange(T value, T min, T max, const wchar_t* pattern);

    Dialog& dialog_;
    bool saving_;
    bool failed_ = false;
    int lastId_ = 0;
};

} // namespace cad
