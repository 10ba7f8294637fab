#pragma once

#include <filesystem>

class GeneratedFiles;

// The sample scripts that the designer's guide runs (docs/guide.md, steps 11
// to 13), copied from samples/ into Samples/ of the application folder under
// the same sub-folders, so that a designer with only the application folder
// runs them from its release folder (`cadhost --script
// ../Samples/sysdwg/help-points.scr`). They open the sample plan as
// ../Samples/office/1F.dxf.
class SampleScriptWriter {
public:
    static void write(const std::filesystem::path& samplesFolder, GeneratedFiles& files);
};
