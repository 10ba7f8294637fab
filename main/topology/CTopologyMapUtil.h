#pragma once

#include "common/drawing/CFilesWithDrawing.h"

#include <string>
#include <vector>

class CDevice;
class CTopologyMap;

// The front through which system drawings, tables and topology commands
// reach the module's topology (CTopologyMap::GetInstance): its file beside
// the current drawing, loading, saving, building and the stored length of
// one link.
class CTopologyMapUtil {
public:
    CTopologyMapUtil() = default;
    virtual ~CTopologyMapUtil() = default;

    // The topology file of the current drawing; false when the drawing has
    // no folder, or when that file would be the drawing itself (a drawing
    // named plan.tpg).
    static bool GetTopologyFilePath(std::wstring& path);
    // The topology file of a drawing file name: its last three characters
    // become "tpg"; false without a folder separator after the first character.
    static bool GetTopologyFilePathOf(const std::wstring& drawingFile, std::wstring& path);
    // Reads the current drawing's topology file into the module's map and
    // marks it loaded; false (the flag as it was) without a file or when the
    // file cannot be read. A file that does not fit the drawing (its stamp,
    // CDrawingFileStamp) is read as none, said on the command line, and
    // leaves the map unloaded. What this session wrote into the file is
    // first made to fit the drawing again (CDrawingFilesKeeper::Settle);
    // the routes it holds in place of the file of a drawing open read-only
    // are read instead of that file.
    static bool LoadTopology();
    // Writes the module's map to the current drawing's file, and only when
    // it is loaded and was loaded from or built for that file; the drawing
    // takes the stamp of what was written, and what stood there is kept
    // aside (CDrawingFilesKeeper). A drawing open read-only keeps its routes
    // in the session instead, for its save under another name. A file that
    // cannot be written, another user's, or a drawing whose file would be
    // itself, is said on the command line and counted.
    static void SaveTopology();
    // Builds the module's map from the current drawing, which must be saved
    // to a file: the pipes take the end points the build moved them to.
    static bool CreateTopology();
    // The message box for a drawing whose extents the topology cannot take
    // (a build refused or built in an unusable frame).
    static void ShowUnusableExtents();
    // The routes as files that go with their drawing.
    static const CFilesWithDrawing::Kind& RoutesFiles();
    // After a drawing was saved under a new name: the routes beside its old
    // file go with it (CFilesWithDrawing::Follow), naming the new file. The
    // module's map, when loaded from the old file, is the new file's from
    // now on. held: the routes the session holds in place of the old file
    // (a drawing open read-only). False when they did not go or a routes
    // file not the drawing's stays at the new name (said on the command line).
    static bool FollowSavedDrawing(const std::wstring& oldDrawingFile, const std::wstring& newDrawingFile,
                                   bool replacedDrawing, const std::string* held);
    // Saves the open drawing of that file name to its own file; nothing when
    // no such drawing is open.
    static void SaveOpenedDrawing(const std::wstring& drawingFile);
    // The stored route length of the link from parent to child; 0 with a
    // report line when there is none (CStationModel::GetRouteLength).
    static double GetLinkCableLength(const CDevice& parent, const CDevice& child, const CTopologyMap& topology,
        std::vector<std::wstring>& reportLines);
};
