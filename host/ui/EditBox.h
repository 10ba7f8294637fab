#pragma once

#include "host/ui/Control.h"

namespace cad {

// An edit box. Styles: "readonly", "number" (digits only), "password",
// "multiline". A read-only or disabled box refuses the user's text.
class CAD_API EditBox : public Control {
public:
    EditBox();

    bool isReadOnly() const { return hasStyle(L"readonly"); }
    void setReadOnly(bool readOnly) { setStyle(L"readonly", readOnly); }
    // 0: no limit.
    void setLimitText(int characters) { limit_ = characters; }
    int limitText() const { return limit_; }
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    // The user types a text (replacing the content). False, with the reason,
    // when the box refuses it.
    bool userType(const std::wstring& text, std::wstring& reason);

    std::wstring describe() const override;

private:
    int limit_ = 0;
    bool modified_ = false;
};

} // namespace cad
