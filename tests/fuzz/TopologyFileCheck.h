#pragma once

#include "main/topology/CTopologyMap.h"

#include "host/ui/UiDriver.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// What the topology file reader must hold for any bytes, shared by the fuzz
// target and the test that replays the inputs it found: a refused file
// leaves the map as it was; a file that loads gives a map whose searches
// and queries run over valid indexes, and which writes a file that loads
// again and writes the same bytes.
namespace topologyfuzz {

inline std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string topologyFileFault(std::string_view bytes)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string stem = "topology-fuzz-" + std::to_string(::getpid());
    const std::filesystem::path input = folder / (stem + ".tpg"), first = folder / (stem + "-1.tpg"),
                                second = folder / (stem + "-2.tpg");
    std::ofstream(input, std::ios::binary) << bytes;
    CTopologyMap map;
    map.SaveToFile(first.wstring());
    const std::string before = fileBytes(first);
    std::string fault;
    if (map.LoadFromFile(input.wstring()) != CTopologyMap::FileRead::read) {
        map.SaveToFile(first.wstring());
        if (fileBytes(first) != before)
            fault = "a refused file changed the map";
    } else {
        const int count = static_cast<int>(map.GetNodes().size());
        std::vector<int> path;
        if (count > 0)
            map.FindPath(0, count - 1, path);
        std::vector<std::wstring> keys;
        map.GetLinkKeys(keys);
        for (const std::wstring& key : keys)
            map.GetLinkCableLength(key);
        CTopologyMap again;
        if (!map.SaveToFile(first.wstring()) || again.LoadFromFile(first.wstring()) != CTopologyMap::FileRead::read || !again.SaveToFile(second.wstring()))
            fault = "a loaded map does not write a file that loads again";
        else if (fileBytes(first) != fileBytes(second))
            fault = "a loaded map writes another file after a second load";
    }
    for (const auto& path : {input, first, second})
        std::filesystem::remove(path);
    cad::UiDriver::current().clearTranscript();
    return fault;
}

} // namespace topologyfuzz
