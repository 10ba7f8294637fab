/*
 * Gives topology tests a fixture that fills one drawing with trays, devices, lead symbols and user
 * nodes, turns it into a graph and asks that graph questions. A test calls the add helpers first
 * and then build(), which reads the drawing into map_. node(), edgeCount() and routeLength() read
 * map_ and not the drawing, so they mean something only after a build. Ids returned by the add
 * helpers can be passed on to lockLayerOf() or handleOf().
 */
#pragma once

#include "main/topology/CTopologyMap.h"

#include "appcommon/CUserNodeUtil.h"
#include "appcommon/WiringTestSupport.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/tray/OstrelChannel.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelSRBridge.h"
#include "entities/tray/OstrelTee.h"
#include "entities/tray/OstrelVerticalLink.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/Line.h"

#include <cmath>
#include <string>
#include <vector>

// A drawing at 1:100 (1000 drawing units are 100 topology units, device
// elevations of 1 m stand 10 units high) with every class the topology
// build reads, and ways to build and query its graph in drawing points.
class TopologyBuildTest : public WiringTest {
protected:
    void SetUp() override
    {
        WiringTest::SetUp();
        OstrelChannel::rxInit();
        OstrelTee::rxInit();
        OstrelCross::rxInit();
        OstrelVerticalLink::rxInit();
        OstrelSRBridge::rxInit();
        OstrelRdJiGui::rxInit();
        // Comes after the rxInit calls, so that the class tree takes in the classes they
        // registered.
        cad::RxClass::buildClassHierarchy();
        CDwgScaleUtil::SetScale(100, 100, db());
    }

    // Builds the graph over the test's drawing alone.
    bool build()
    {
        // The map of relocations is a member passed by reference, so it is emptied first to keep
        // entries of an earlier build in the same test out of this one.
        relocations_.clear();
        return map_.BuildFromDrawings({db()}, relocations_);
    }
    // A negative result means that no node was found; routeLength() relies on this.
    int node(const cad::Point3d& drawingPoint) const { return map_.FindNode(drawingPoint, 0); }
    int edgeCount(TopologyEdgeKind kind) const
    {
        int count = 0;
        for (const CEdgeData& edge : map_.GetEdges())
            count += edge.m_kind == kind ? 1 : 0;
        return count;
    }
    // The shortest route length between the nodes at two drawing points; -1 when either has none
    // or they are not connected.
    double routeLength(const cad::Point3d& from, const cad::Point3d& to)
    {
        const int a = node(from), b = node(to);
        std::wstring error;
        double length = 0;
        // The order of the tests matters: a missing node ends the condition before its negative
        // index can reach the route search. The error text is dropped, so callers see just -1.
        if (a < 0 || b < 0 || !map_.CalculateNodeRoute(L"A-B", a, b, {}, false, error, length))
            return -1;
        // The search files its route under the link A-B; clearing it leaves no stored route behind
        // for the next query or for a test that looks at the links.
        map_.ClearLinkRoutes();
        return length;
    }

    cad::ObjectId addChannel(const cad::Point3d& start, const cad::Point3d& end, double width = 600)
    {
        auto* channel = new OstrelChannel();
        channel->SetStartPoint(start);
        channel->SetEndPoint(end);
        channel->SetWidth(width);
        // The elevation follows the start point alone: a channel from z 10 to z 30 gets elevation
        // 10.
        channel->SetElevation(start.z);
        return add(channel);
    }
    // A device whose type joins trays it touches (or not).
    cad::ObjectId addTrayDevice(const cad::Point3d& position, double elevationMetres, const wchar_t* joins)
    {
        CDevice device = DeviceAt(elevationMetres);
        // With null the property is left out altogether, which is a different case from a property
        // holding a refusing value.
        if (joins != nullptr)
            device.properties.emplace_back(L"直接连接线槽", 0, joins);
        return addDevice(position, {device});
    }
    cad::ObjectId addLeadSymbol(const cad::Point2d& from, const cad::Point2d& to, double fromMetres, double toMetres,
        double distance)
    {
        CLeadSymbolParam param;
        param.m_ptFrom = from;
        param.m_ptTo = to;
        param.m_dStartElevation = fromMetres;
        param.m_dEndElevation = toMetres;
        param.m_dRelativeDistance = distance;
        return add(new OstrelLeadSymbol(param, cad::ObjectId(), cad::ObjectId()));
    }
    cad::ObjectId addUserNode(const wchar_t* number, const cad::Point3d& at)
    {
        // The block is defined on the first call and reused by later ones, so several user nodes
        // in a test share one definition.
        if (nodeBlock_.isNull())
            nodeBlock_ = CBlockUtil::AddBlockDef(L"USERNODE",
                {new cad::Line({-50, 0, 0}, {50, 0, 0}), new cad::AttributeDefinition({0, 60, 0}, L"0", L"NODE_NUMBER", L"节点号")},
                db());
        const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(nodeBlock_, at, 1.0, 0.0);
        // Replaces the default 0 of the definition; the tag must match the one given there.
        CBlockUtil::SetBlockRefAttribute(id, L"NODE_NUMBER", number);
        CUserNodeUtil::SetUserNodeXDataById(id, 1);
        return id;
    }
    static void lockLayerOf(cad::ObjectId id)
    {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        CLayerUtil::Add(L"锁定", 1, entity->database());
        entity->setLayer(L"锁定");
        cad::ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(L"锁定", entity->database()), cad::OpenMode::forWrite);
        // Locked last, once the entity has been moved onto the layer. The layer name is fixed, so
        // entities from repeated calls share it.
        layer->setIsLocked(true);
    }
    static std::wstring handleOf(cad::ObjectId id) { return CEntityUtil::GetHandleString(id); }

    CTopologyMap map_;
    CTopologyMap::RelocationMap relocations_;
    cad::ObjectId nodeBlock_;
};
