#pragma once

// FasMkDeviceDiDoConfig: the port counts of the FAS module and of the
// drawing's devices, in "FAS模块端口配置.dat" beside the saved drawing
// (dialog 261). A command class of its own kind: no base class, its entry
// function runs it directly.
class CFasMkDeviceDiDoConfigCmd {
public:
    CFasMkDeviceDiDoConfigCmd();
    virtual ~CFasMkDeviceDiDoConfigCmd();

    void Execute();
};
