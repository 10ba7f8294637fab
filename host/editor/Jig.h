#pragma once

#include "host/CadApi.h"
#include "host/base/ObjectId.h"
#include "host/editor/KeywordList.h"
#include "host/geometry/Point3d.h"

#include <optional>
#include <string>

namespace cad {

class Entity;

// A drag: the host samples input and the jig updates the entity it shows.
// drag() prints the prompt and calls sampler(), which asks for input with
// one of the acquire functions; every answer is one sample. A hover line of
// a script (a cursor move) is a sample that keeps the drag going (update()
// runs, then the next answer is read); any other answer ends the drag with
// the sampler's status (update() runs first when it is normal). After every
// update the dragged entity is drawn in the current view, as the drawing
// window shows it. Points and base points are in world coordinates.
class CAD_API Jig {
public:
    enum class DragStatus : int {
        normal = 0,
        keyword1 = 1, keyword2, keyword3, keyword4, keyword5, keyword6, keyword7, keyword8, keyword9,
        none = -2,     // Enter, where null input is accepted
        other = -3,    // text that is no value or keyword, where such input is accepted
        cancel = -4,
        noChange = -6, // the sample did not change anything
    };

    // Input controls (values the system passes, e.g. 0xC2).
    static constexpr int governedByOrthoMode = 0x0001;
    static constexpr int nullResponseAccepted = 0x0002;
    static constexpr int dontEchoCancelForCtrlC = 0x0004;
    static constexpr int dontUpdateLastPoint = 0x0008;
    static constexpr int noDwgLimitsChecking = 0x0010;
    static constexpr int noZeroResponseAccepted = 0x0020;
    static constexpr int noNegativeResponseAccepted = 0x0040;
    static constexpr int accept3dCoordinates = 0x0080;
    static constexpr int acceptMouseUpAsPoint = 0x0100;
    static constexpr int anyBlankTerminatesInput = 0x0200;
    static constexpr int initialBlankTerminatesInput = 0x0400;
    static constexpr int acceptOtherInputString = 0x0800;

    Jig();
    virtual ~Jig();
    Jig(const Jig&) = delete;
    Jig& operator=(const Jig&) = delete;

    DragStatus drag();
    virtual DragStatus sampler() = 0;
    virtual bool update() = 0;
    // The entity shown while dragging (owned by the jig).
    virtual Entity* entity() const = 0;
    // Adds entity() to the current space of the working database; the id
    // (null on failure). The database owns the entity afterwards.
    virtual ObjectId append();

    DragStatus acquirePoint(Point3d& point);
    DragStatus acquirePoint(Point3d& point, const Point3d& base);
    DragStatus acquireDist(double& distance);
    DragStatus acquireDist(double& distance, const Point3d& base);
    DragStatus acquireAngle(double& angle);
    DragStatus acquireAngle(double& angle, const Point3d& base);
    DragStatus acquireString(std::wstring& text);

    const std::wstring& dispPrompt() const { return prompt_; }
    void setDispPrompt(const std::wstring& prompt) { prompt_ = prompt; }
    const std::wstring& keywordList() const { return keywordSpec_; }
    void setKeywordList(const std::wstring& keywords);
    int userInputControls() const { return controls_; }
    void setUserInputControls(int controls) { controls_ = controls; }
    // The cursor's look (no effect here).
    void setSpecialCursorType(int) {}

    // The jig dragging now (innermost), or null.
    static Jig* dragging();
    // A cursor sample at a point (user coordinates), from a hover.
    void motion(const Point3d& ucsPoint);

private:
    enum class Kind { point, distance, angle, text };
    DragStatus acquire(Kind kind, const Point3d* base, Point3d* point, double* value, std::wstring* text);
    void updateAndShow();

    std::wstring prompt_;
    std::wstring keywordSpec_;
    KeywordList keywords_;
    int controls_ = 0;
    std::optional<Point3d> sample_;
    Jig* outer_ = nullptr;
};

} // namespace cad
