/*
 * An interface of event callbacks with empty defaults: a subclass overrides those it wants,
 * registers with the editor and is then reached through Editor::notify.
 */
#pragma once

#include "host/base/RxObject.h"

#include <string>

namespace cad {

// A forward declaration is enough, as the callbacks pass databases by pointer.
class Database;

// Watches the editor: commands starting and ending, drawings opened and
// saved, system variables changing. Add it with Editor::addReactor.
class CAD_API EditorReactor : public RxObject {
    CAD_RX_DECLARE_MEMBERS(EditorReactor)
public:
    // Takes the reactor off the editor's list, so deleting one that is still registered is
    // allowed.
    ~EditorReactor() override;

    virtual void commandWillStart(const std::wstring& globalName);
    virtual void commandEnded(const std::wstring& globalName);
    virtual void commandCancelled(const std::wstring& globalName);
    virtual void commandFailed(const std::wstring& globalName);
    virtual void unknownCommand(const std::wstring& name);
    virtual void beginDwgOpen(const std::wstring& fileName);
    virtual void endDwgOpen(const std::wstring& fileName, Database* db);
    virtual void beginSave(Database* db, const std::wstring& fileName);
    virtual void saveComplete(Database* db, const std::wstring& fileName);
    virtual void beginClose(Database* db);
    virtual void sysVarWillChange(const std::wstring& name);
    virtual void sysVarChanged(const std::wstring& name, bool success);
    virtual void pickfirstModified();
    virtual void viewChanged();
};

} // namespace cad
