// cadhost: the CAD host program. Loads the modules of acad.rx, opens or
// starts a drawing, runs a script (or the terminal, or the desktop window
// with --gui), then saves and renders when asked.

#include "host/app/HostSession.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    cad::HostSession session;
    std::string error;
    const auto options = cad::HostSession::parse(args, error);
    if (!options) {
        if (!error.empty())
            std::fprintf(stderr, "cadhost: %s\n", error.c_str());
        std::fputs("usage: cadhost [--gui [--screenshot OUT.png]] [--script FILE] [--save OUT.dxf] "
                   "[--render OUT.png|svg|pdf [--render-size W,H] [--background white|dark] [--render-layer NAME]] "
                   "[DRAWING.dxf]\n",
                   stderr);
        return 2;
    }
    return session.run(*options);
}
