#pragma once

#include <optional>

class QLabel;
class QMainWindow;

namespace cad {

struct Point3d;

// The drawing aids at the right of the main window's status bar: the
// cursor's coordinates (user system, the drawing's LUPREC decimals),
// ORTHO (lit while ORTHOMODE is on) and the running object snaps' names.
class DrawingStatus {
public:
    explicit DrawingStatus(QMainWindow& window);

    // cursor: the world point under the pointer, none outside the drawing.
    void sync(const std::optional<Point3d>& cursor);
    QLabel& coordinates() { return *coordinates_; }
    QLabel& ortho() { return *ortho_; }
    QLabel& snaps() { return *snaps_; }

private:
    QLabel* coordinates_;
    QLabel* ortho_;
    QLabel* snaps_;
};

} // namespace cad
