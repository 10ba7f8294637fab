#pragma once

#include "host/editor/CommandLine.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/ScriptInput.h"

#include <gtest/gtest.h>

#include <string>

// A fresh drawing and a script for each test; the command line writes only
// to its transcript.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        cad::CommandLine::instance().setStandardOutput(false);
        cad::CommandLine::instance().clearTypedText();
        previous_ = cad::ScriptInput::setCurrent(&script_);
        doc_ = cad::DocumentManager::instance().newDocument();
        cad::CommandLine::instance().clearTranscript();
    }
    void TearDown() override
    {
        cad::DocumentManager::instance().closeAll();
        cad::ScriptInput::setCurrent(previous_);
        cad::CommandLine::instance().clearTypedText();
    }
    // The answers the next prompts read, one per line.
    void answers(const std::wstring& text) { script_.loadText(text); }
    const std::wstring& transcript() const { return cad::CommandLine::instance().transcript(); }
    cad::Database* db() const { return doc_->database(); }

    cad::Document* doc_ = nullptr;
    cad::ScriptInput script_;

private:
    cad::ScriptInput* previous_ = nullptr;
};
