#pragma once

#include <string>

// The layer every conduit of a type lies on: "防护导线-" followed by the
// type's name. A name a layer cannot carry (one of <>/\":;?*|,=` or a
// control character, a blank at either end, more than 255 characters with
// the prefix) gives no layer: the type dialog refuses such a name, and a
// conduit of such a type written into the catalog elsewhere lies on layer 0
// with a word on the command line.
class CPipeLayer {
public:
    static std::wstring NameOf(const std::wstring& strPipeName);
    // The layer manager's rule for layer names, on the type's layer.
    static bool CanBeLayer(const std::wstring& strPipeName);
    // Says on the command line that the type's conduits lie on layer 0.
    static void PrintOnLayerZero(const std::wstring& strPipeName);
    // The same when the type's name gives no layer; false then.
    static bool CheckBeforeDrawing(const std::wstring& strPipeName);
};
