#pragma once

#include "main/topology/bim/CBimDrawingRows.h"

namespace cad {
class Document;
}

// The work on a drawing that its own file may not hold, as the record of its
// BIM rows needs it (CBimDrawingRows). A row the export writes for an object
// the drawing's file holds is the drawing's for good: the database keeps it,
// whatever the session lets go, takes back or keeps for the next one. A row
// written for an object made since (a handle at or above the file's seed,
// cad::Document::fileHandseed) is the drawing's only where the drawing still
// holds that object: the record notes it under the id of this session's
// work on the drawing, and the drawing carries the ids of its work (the
// Xrecord "WCS_BIMROWS_WORK" of its named-object dictionary, one text an id)
// into whatever keeps its objects: its saves, under any name, and the work a
// signal keeps for the next session. A later session meets such a row as
// one written for changes given up where its drawing does not carry the
// work (the drawing's file opened again after the work was given up), or
// where the row's object has a handle made in that session (the object was
// taken back before the work was saved, and the seed with it): the new
// object that took the handle is not the one the row was written for.
//
// Carrying an id changes nothing the designer sees (DBMOD stays, QUIT after
// an export alone asks nothing). Undo sees it, so U takes back the export as
// a step of its own, but the id is carried again after every command: the
// database keeps the rows, and the objects the drawing keeps stay theirs.
class CBimDrawingWork {
public:
    // The rows' view of the document's work: the seeds of its file and of
    // the drawing as this session opened it, this session's id and the ids
    // the drawing carries.
    static CBimDrawingRows::Work Of(cad::Document& doc);
    // The drawing carries this session's id from now on.
    static void Carry(cad::Document& doc);
    // After each command: the drawing carries again the id this session
    // gave it, where an undo took it.
    static void KeepCarried(cad::Document& doc);

private:
    struct Session;
    static Session* Find(cad::Document& doc);
    static Session& SessionOf(cad::Document& doc);
    static bool Carries(cad::Document& doc, const std::string& id);
    static void Add(cad::Document& doc, const std::string& id);
};
