#pragma once

#include "host/desktop/ControlView.h"

#include <cstdint>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace cad {

// Tree controls: items, expansion, check boxes and the selection as the
// model holds them; selecting, expanding, collapsing, checking, double and
// right clicking an item by its path ("tree ID select 设备/探测器").
class TreeControlView : public ControlView {
public:
    TreeControlView(Control& control, QWidget* parent, Act act);
    QWidget* widget() const override;

protected:
    void refreshState() override;

private:
    std::wstring pathOf(QTreeWidgetItem* item) const;
    void rebuild();

    QTreeWidget* tree_;
    std::wstring shape_; // items and their texts as last shown
};

} // namespace cad
