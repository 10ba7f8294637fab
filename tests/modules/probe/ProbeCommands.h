#pragma once

class ProbeEditorReactor;

// The commands of group "PROBE".
class ProbeCommands {
public:
    static void registerAll(ProbeEditorReactor* reactor);
    static void removeAll();
};
