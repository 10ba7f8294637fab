#pragma once

#include <string>

// A cabinet entry of an equipment room. A device held by the room names the
// cabinet it stands under by the entry's sequence.
class CRoomJiGui {
public:
    int sequence = 0;
    std::wstring name;
};
