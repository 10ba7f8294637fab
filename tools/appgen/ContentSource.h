#pragma once

#include "tools/appgen/DrawingDescription.h"
#include "tools/appgen/FigureItem.h"
#include "tools/appgen/PictureDescription.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The drawing descriptions of the content sources (resources/app): JSON
// files holding named figures ("figures"), device-type symbols ("symbols"),
// drawings ("drawings") and pictures ("pictures"), read once. A file that does not parse or an
// item of no known kind stops the generator with the file's name.
class ContentSource {
public:
    struct Symbol {
        int typeCode = 0;
        // "rect" (600 x 400), "square" (450), "circle" (500) or empty.
        std::wstring outline;
        // The short code written inside the outline.
        std::wstring label;
        std::vector<FigureItem> items;
    };

    // The shipped user block library: catalogues by Number (three digits a
    // level) and blocks naming their catalogue's Number; each block's
    // drawing is Block/UserBlock/<id>.dxf.
    struct UserBlockCatalogRow {
        std::wstring number;
        std::wstring name;
    };
    struct UserBlockRow {
        int id = 0;
        std::wstring name;
        std::wstring catalogNumber;
    };

    // What the system-drawing template of a DrawingTemplate row shows,
    // found by the row's Name: its sub-system (whose types make the
    // legend), the head-end types drawn and further items.
    struct TemplateContent {
        int subSystem = 0;
        std::vector<int> headTypes;
        std::vector<FigureItem> items;
    };

    // Every *.json file of the folder and its sub-folders, in name order.
    void load(const std::filesystem::path& folder);

    const std::map<std::wstring, std::vector<FigureItem>>& figures() const { return figures_; }
    const std::map<int, Symbol>& symbols() const { return symbols_; }
    const std::vector<DrawingDescription>& drawings() const { return drawings_; }
    const std::vector<PictureDescription>& pictures() const { return pictures_; }
    const std::vector<UserBlockCatalogRow>& userBlockCatalogs() const { return userBlockCatalogs_; }
    const std::vector<UserBlockRow>& userBlocks() const { return userBlocks_; }
    // Null for a Name the sources do not know.
    const TemplateContent* templateContent(const std::wstring& name) const;
    // The description of the drawing written to that file; fails when none is.
    const DrawingDescription& drawingOf(const std::wstring& file) const;

private:
    void loadFile(const std::filesystem::path& file);

    std::map<std::wstring, std::vector<FigureItem>> figures_;
    std::map<int, Symbol> symbols_;
    std::vector<DrawingDescription> drawings_;
    std::vector<PictureDescription> pictures_;
    std::vector<UserBlockCatalogRow> userBlockCatalogs_;
    std::vector<UserBlockRow> userBlocks_;
    std::map<std::wstring, TemplateContent> templates_;
};
