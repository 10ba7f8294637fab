#pragma once

namespace cad {
class Point2d;
class Point3d;
struct WindowMessage;
} // namespace cad

// Keeps the views of the two compared drawings in step: the window-message
// filter sees the user zoom or pan in one drawing and gives the other the
// same view.
class CDwgViewSync {
public:
    // The filter; never consumes a message.
    static bool ProcessWinMsg(cad::WindowMessage* pMsg);
    static void SaveReferenceView(const cad::Point2d& center, double width, double height);
    // Gives the other drawing of the pair a view of that centre and size.
    static void SyncOtherView(const cad::Point2d& center, double width, double height);
    // The current document's view becomes the box (scaled about its middle).
    static bool ZoomWindow(const cad::Point3d& min, const cad::Point3d& max, double factor);

    static bool Register();
    static void Unregister();
    static bool IsRegistered();
    // Test support: the state a fresh load starts with.
    static void ResetForLoad();
};
