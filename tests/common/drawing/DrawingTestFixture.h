#pragma once

#include "common/base/BaseTestSupport.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/BlockTableRecordIterator.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A new drawing as the current document, locked for write as a command
// would hold it, a script for the prompts, and the command line writing
// only to its transcript.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UsePrivateRegistry();
        cad::UiDriver::install(nullptr);
        cad::CommandLine::instance().setStandardOutput(false);
        cad::CommandLine::instance().clearTypedText();
        previousScript_ = cad::ScriptInput::setCurrent(&script_);
        doc_ = cad::DocumentManager::instance().newDocument();
        cad::DocumentManager::instance().lockDocument(doc_);
        cad::CommandLine::instance().finishLine();
        cad::CommandLine::instance().clearTranscript();
    }
    void TearDown() override
    {
        while (doc_ && doc_->lockCount() > 0)
            cad::DocumentManager::instance().unlockDocument(doc_);
        cad::DocumentManager::instance().closeAll();
        cad::ScriptInput::setCurrent(previousScript_);
        cad::CommandLine::instance().clearTypedText();
    }

    cad::Database* db() const { return doc_->database(); }
    // The answers the next prompts read, one per line (docs/scripts.md).
    void answers(const std::wstring& text) { script_.loadText(text); }
    const std::wstring& transcript() const { return cad::CommandLine::instance().transcript(); }
    bool printed(const std::wstring& text) const { return transcript().find(text) != std::wstring::npos; }
    void unlock() { cad::DocumentManager::instance().unlockDocument(doc_); }

    // An entity (its handle for scripts as "#H") appended to a database's
    // model space and closed.
    static cad::ObjectId addToModelSpace(cad::Database* database, cad::Entity* entity)
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(database->modelSpaceId(), cad::OpenMode::forWrite);
        cad::ObjectId id;
        EXPECT_EQ(space->appendEntity(id, entity), cad::Status::ok);
        entity->close();
        return id;
    }
    cad::ObjectId add(cad::Entity* entity) const { return addToModelSpace(db(), entity); }
    // Model space's entities of a class, in model-space order.
    template <class T> std::vector<cad::ObjectId> idsOf() const
    {
        std::vector<cad::ObjectId> ids;
        cad::ObjectGuard<cad::BlockTableRecord> space(db()->modelSpaceId(), cad::OpenMode::forRead);
        for (auto it = space->newIterator(); !it->done(); it->step())
            if (cad::ObjectGuard<T>(it->getEntityId(), cad::OpenMode::forRead).openStatus() == cad::Status::ok)
                ids.push_back(it->getEntityId());
        return ids;
    }
    static std::wstring pick(cad::ObjectId id) { return L"#" + id.handle().toString(); }
    // Whether the object can be opened for write: it is closed (and in a
    // database).
    static bool isClosed(cad::ObjectId id)
    {
        cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forWrite);
        return object.openStatus() == cad::Status::ok;
    }

    cad::Document* doc_ = nullptr;
    cad::ScriptInput script_;

private:
    cad::ScriptInput* previousScript_ = nullptr;
};
