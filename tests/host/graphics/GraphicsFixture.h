#pragma once

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/Text.h"
#include "host/graphics/RenderOptions.h"

#include "../database/WorkingDrawingTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// Pixel colours (0xRRGGBB) the pictures of the graphics tests are counted in.
inline constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kMagenta = 0xFF00FF,
                               kWhite = 0xFFFFFF, kBlack = 0x000000, kYellow = 0xFFFF00;

// A new default drawing made the working database, with helpers to post
// entities, add table records and read written files.
class GraphicsFixture : public WorkingDrawingTest {
protected:
    // Adds a record to a symbol table and closes it.
    template <class Table, class Record> cad::ObjectId addRecord(cad::ObjectId tableId, Record* rec)
    {
        cad::ObjectGuard<Table> table(tableId, cad::OpenMode::forWrite);
        cad::ObjectId id;
        EXPECT_EQ(table->add(id, rec), cad::Status::ok);
        rec->close();
        return id;
    }

    // 100 x 100 pixels showing world (0,0)-(100,100): one pixel per unit,
    // aliased, every line one pixel wide.
    static cad::RenderOptions unitPixelOptions()
    {
        cad::RenderOptions o;
        o.width = o.height = 100;
        o.useWindow = true;
        o.window = cad::Extents2d(cad::Point2d(0, 0), cad::Point2d(100, 100));
        o.antialias = false;
        o.lineweights = false;
        return o;
    }

    cad::ObjectId addLayer(const std::wstring& name, int color, bool off = false)
    {
        auto* rec = new cad::LayerTableRecord();
        rec->setName(name);
        rec->setColorIndex(color);
        rec->setIsOff(off);
        return addRecord<cad::LayerTable>(db->layerTableId(), rec);
    }

    // Standard entities in a 100 x 100 window: a red line at y = 50.5 from
    // x 40 to 90 (row 49, 50 pixels at one pixel per unit), a green solid
    // square (10,10)-(30,30) (400 pixels), a blue circle about (70,20) of
    // radius 10 and a magenta text at (10,70), 15 high.
    void postStandardScene()
    {
        auto* line = new cad::Line(cad::Point3d(40, 50.5, 0), cad::Point3d(90, 50.5, 0));
        line->setColorIndex(1);
        post(line);
        auto* solid = new cad::Solid(cad::Point3d(10, 10, 0), cad::Point3d(30, 10, 0), cad::Point3d(10, 30, 0),
                                     cad::Point3d(30, 30, 0));
        solid->setColorIndex(3);
        post(solid);
        auto* circle = new cad::Circle(cad::Point3d(70, 20, 0), cad::Vector3d::kZAxis, 10.0);
        circle->setColorIndex(5);
        post(circle);
        auto* text = new cad::Text(cad::Point3d(10, 70, 0), L"电缆AB", db->textstyle(), 15.0);
        text->setColorIndex(6);
        post(text);
    }

    // The bytes of a file written by a renderer or plot.
    static std::string readFile(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};
