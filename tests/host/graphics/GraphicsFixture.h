#pragma once

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"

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

    // The bytes of a file written by a renderer or plot.
    static std::string readFile(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};
