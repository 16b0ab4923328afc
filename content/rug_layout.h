#pragma once
// Where a point of a carpet texture lies on the rug, in rug units (the rug's short side is 1
// long), so that designs are written once for both forms: square rugs (a rectangle, long along
// u, fringes at the short ends) and rounded ones (a circle in texture space).
namespace content {

enum class RugForm { Square, Rounded };

struct RugFrame {
    RugForm form;
    float halfX;   // half length of the woven body along u, fringes excluded
    float halfY;   // half width of the body along v
    float fringe;  // length of the fringes beyond each short end (square rugs)
    float radius;  // outline radius (rounded rugs)
    float aspect;  // rug units per texture width along u

    // A square rug whose mesh is `aspect` times longer (along u) than wide.
    static RugFrame Square(float aspect);
    static RugFrame Rounded();
};

struct RugPoint {
    float x, y;       // from the rug's centre, x along u
    float edge;       // distance inwards from the body's outline; negative outside it
    float along;      // position along the nearest side from its middle (square rugs)
    float angle01;    // angle about the centre in turns, [0, 1)
    float radius;     // distance from the centre
    float perimeter;  // length of the outline for borders that wrap round (rounded rugs), else 0
};

RugPoint Locate(const RugFrame& frame, float u, float v);

// Position of a repeating border motif of the given period: whole repeats round a rounded rug,
// centred on each side's middle on a square one.
float BorderPhase(const RugPoint& p, float period);

}  // namespace content
