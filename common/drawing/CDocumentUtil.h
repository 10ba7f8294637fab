#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/Status.h"

#include <string>
#include <vector>

namespace cad {
class Document;
}

// The host's documents: locks, finding, activating and opening them by file
// name, the current drawing's name and command text sent to its command
// line. File names are compared ignoring case, with '\' and '/' alike.
class VRELCOMMONLIB_API CDocumentUtil {
public:
    CDocumentUtil() = default;
    virtual ~CDocumentUtil();

    // Locks the document for write (prompting allowed, no command names).
    static cad::Status LockDocument(cad::Document* pDoc);
    static cad::Status UnlockDocument(cad::Document* pDoc);
    // The first open document of that file name; pDoc is set only on success.
    static bool GetOpenedDocument(const std::wstring& strFileName, cad::Document*& pDoc);
    // Makes every open document of that file name the active one.
    static bool Activate(const std::wstring& strFileName);
    static bool Open(const std::wstring& strFileName);
    // A drawing never saved has a bare name without folder.
    static std::wstring GetCurFileName();
    // Whether the current file name has a folder separator after its first
    // character.
    static bool CurDwgIsSavedToFile();
    // Queues the command text, its trailing white space replaced by one
    // blank, to run on the current document after the running command.
    static void SendCommandToCAD(const std::wstring& strCommand);
    static void GetAllDocumentFileNames(std::vector<std::wstring>& fileNames);
};
