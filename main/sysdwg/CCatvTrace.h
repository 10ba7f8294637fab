#pragma once

#include "main/sysdwg/CCatvNode.h"

#include "host/geometry/Point3d.h"

#include <map>
#include <string>

class CCatvRemainingSet;

// The walk of one signal source's network: from a block out through its
// feeders, along each feeder to the element at its end, and on from there.
// Every element taken leaves the remaining set; the first broken element
// (a block without a leaving feeder, a feeder leading nowhere) becomes the
// pick-first selection and ends the walk with false.
class CCatvTrace {
public:
    CCatvTrace(CCatvRemainingSet& remaining, std::map<std::wstring, CCatvNode>& nodes, bool usePlanBlockNames);

    // The feeders leaving the block of the code's node, numbered in the
    // order they are met (a tap's port 1 first).
    bool FromBlock(const std::wstring& code, const cad::ObjectId& blockId, int kind);
    // Along the feeder of the code's node through the curves that continue
    // it, up to the element at its end.
    bool FollowFeeder(const std::wstring& code, const cad::ObjectId& curveId);

private:
    // What continues a curve: a splitter or tap (traced on), a TV outlet
    // (the branch ends), or another curve (followed on).
    struct Continuation {
        cad::ObjectId id;
        int kind = CCatvNode::kFeeder;
    };

    bool TakeFeeder(const std::wstring& code, int childNumber, const cad::ObjectId& feederId);
    bool FindContinuation(const cad::ObjectId& curveId, CCatvNode& node, Continuation& next) const;
    std::wstring DiagramBlockName(const std::wstring& planName) const;
    bool Fail(const cad::ObjectId& shown) const;

    CCatvRemainingSet& m_remaining;
    std::map<std::wstring, CCatvNode>& m_nodes;
    bool m_bPlanBlockNames;
};
