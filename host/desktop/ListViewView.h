#pragma once

#include "host/desktop/ControlView.h"

#include <string>
#include <vector>

class QTreeWidget;

namespace cad {

// List views in report form: columns, rows, check boxes; selecting,
// checking, clicking and right clicking a row ("list ID select #N").
class ListViewView : public ControlView {
public:
    ListViewView(Control& control, QWidget* parent, Act act);
    QWidget* widget() const override;

protected:
    void refreshState() override;

private:
    QTreeWidget* view_;
    std::vector<std::vector<std::wstring>> shown_;
};

} // namespace cad
