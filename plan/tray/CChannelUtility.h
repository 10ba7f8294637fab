#pragma once

#include "host/base/ObjectId.h"
#include "host/database/OpenMode.h"
#include "host/geometry/Point3d.h"

#include <vector>

class OstrelChannel;

// Lists of cable trenches held open while a command works on them:
// selecting and opening them, the point where they all meet, breaking them
// at a point, ordering them around a junction and the parallel test.
// Whoever opened a trench closes it (CloseChannels).
class CChannelUtility {
public:
    CChannelUtility() = default;
    virtual ~CChannelUtility();

    // The trenches the user selects, opened for write; false when nothing
    // was selected or nothing opened.
    static bool SelectChannelsForWrite(std::vector<OstrelChannel*>& channels, const wchar_t* szPrompt);
    // Appends the trenches of the ids that open in the mode; true when the
    // list is not empty afterwards.
    static bool OpenChannels(const cad::ObjectIdArray& ids, std::vector<OstrelChannel*>& channels,
                             cad::OpenMode mode);
    static void CloseChannels(const std::vector<OstrelChannel*>& channels);
    // The point where every trench that meets the first one (centre lines
    // extended) meets it; false when two of them meet it at different
    // points, when none does, or for fewer than two trenches.
    static bool GetCommonIntersection(const std::vector<OstrelChannel*>& channels, cad::Point3d& ptCommon);
    // Cuts every trench whose centre line passes the point away from its
    // ends into two, the new piece posted on the trench layer and opened for
    // write; the list then holds each trench, and after a cut one its new
    // piece. A piece the drawing refuses is not listed and its trench keeps
    // its whole length.
    static void BreakChannelsAt(std::vector<OstrelChannel*>& channels, const cad::Point3d& ptBreak);
    // Around the junction of the two trenches, A before B when A's
    // direction away from it has the greater plan angle.
    static bool CompareByAngle(OstrelChannel* pChannelA, OstrelChannel* pChannelB);
    static void SortByAngle(std::vector<OstrelChannel*>& channels);
    // Either direction, vector tolerance 0.1.
    static bool AreParallel(const OstrelChannel* pChannelA, const OstrelChannel* pChannelB);
};
