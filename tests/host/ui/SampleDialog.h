#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/TreeView.h"

#include <string>
#include <vector>

// A system-style dialog over resource 100 of HostTest: data exchange with
// ranges, a member grid and tree, tab pages, a pick button that hands over
// to the editor, and a context menu.
class SampleDialog : public cad::Dialog {
public:
    SampleDialog();

    int quantity = 10;
    double length = 2.5;
    int merge = 0;
    int align = 0;
    std::wstring name;
    int colorIndex = 1;

    cad::Grid grid;
    cad::TreeView tree;
    cad::Dialog page1{101};
    cad::Dialog page2{102};

    std::vector<std::wstring> events;      // what the handlers saw
    std::vector<std::wstring> picked;      // prompt answers during the pick
    int menuCommand = 0;
    int timerTicks = 0;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onTimer(int timerId) override;

protected:
    // The length (1002): 0.1 to 200.
    virtual void exchangeLength(cad::DataExchange& dx);
};

// The sample dialog with its length (1002) typed in metres, which the
// drawing holds in millimetres: the box is exchanged at scale 1000, without
// a range of its own.
class MetresSampleDialog : public SampleDialog {
protected:
    void exchangeLength(cad::DataExchange& dx) override;
};
