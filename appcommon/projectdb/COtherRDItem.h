#pragma once

#include <string>

// One other quantity item (其他工程量) of table OtherRDItem: a design item
// of kind 5 that is no device, cable, tray or conduit. Its MaterialName is
// the name shown for it everywhere.
class COtherRDItem {
public:
    int OtherRDItemID = 0;
    std::wstring MaterialName;
    std::wstring Spec;
    std::wstring Unit;
    std::wstring Formula;
    std::wstring Remark;
    int OtherRDItemCatalogID = 0;
};
