#pragma once

#include "host/ui/Dialog.h"

#include <string>

// The category dialogs of the trees whose categories hold a name only
// ("添加定额分类" 340, "添加设备材料分类" 2253, "添加其他弱电项分类" 2255): the
// parent's name and the category's name; the caller checks the name
// against the siblings.
class CCatalogNameDlg : public cad::Dialog {
public:
    // What tells the trees' dialogs apart.
    struct Style {
        int idd;
        int nameId;
        const wchar_t* emptyNameMessage;
        // Trailing blanks are dropped from the name.
        bool trimName;
        // The caption in edit mode; nullptr keeps the resource's.
        const wchar_t* editCaption;
    };
    static const Style kDingE;
    static const Style kSbcl;
    static const Style kOtherItem;

    explicit CCatalogNameDlg(const Style& style, cad::Dialog* pParent = nullptr);
    ~CCatalogNameDlg() override;

    void SetParentName(const std::wstring& parentName) { m_strParent = parentName; }
    void SetForEdit(const std::wstring& parentName, const std::wstring& name);
    const std::wstring& GetName() const { return m_strName; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    const Style& m_style;
    bool m_bEdit = false;
    std::wstring m_strParent;
    std::wstring m_strName;
};
