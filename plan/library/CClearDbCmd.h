#pragma once

#include "appcommon/CCommand.h"

#include <string>

// DBClean: takes an install verb (新设 ...) off the names of one catalog's
// items, so that the verb lives only in the engineering name.
class CClearDbCmd : public CCommand {
public:
    void Execute() override;

    // The name without every leading repetition of the verb.
    static std::wstring WithoutVerb(const std::wstring& strName, const std::wstring& strVerb);

private:
    static void CleanDevices(const std::wstring& strVerb);
    static void CleanCables(const std::wstring& strVerb);
    static void CleanBridges(const std::wstring& strVerb);
    static void CleanPipes(const std::wstring& strVerb);
};
