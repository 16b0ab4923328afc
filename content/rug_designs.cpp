/*
 * Turns a rug's frame, a palette and a random stream into a painter that gives the colour at one
 * point, in eight styles. Each style function draws its proportions, builds a border and, where it
 * needs the space left inside, measures the field; a common wrapper then asks the border first and
 * the field second. The stream is used only while building, and the painters keep copies of what
 * they need, palette included, so a point has the same colour each time. Field code tests shapes
 * from the front backwards and the first match wins, which makes the order of the tests part of
 * the design.
 */
#include "content/rug_designs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "content/noise.h"
#include "content/pixel_ops.h"
#include "content/rug_border.h"
#include "content/rug_motifs.h"

namespace content {

namespace {

using engine::Color32;
using motif::Cell;
using motif::Diamond;
using motif::Step;

// Half extents of the field inside the border: hx, hy on square rugs, r on rounded ones.
struct Field {
    float hx, hy, r;
    // Reads the border's width, so it must be built before the border is moved into Framed.
    Field(const RugFrame& f, const Border& b)
        : hx(f.halfX - b.Width()), hy(f.halfY - b.Width()), r(f.radius - b.Width()) {}
};

// Joins border and field into one painter that owns both. The field is asked wherever the border
// returns nothing, so it must give a colour for any such point.
template <typename FieldPaint>
RugPainter Framed(Border border, FieldPaint field) {
    return [border = std::move(border), field = std::move(field)](const RugPoint& p) {
        if (auto c = border.At(p)) return *c;
        return field(p);
    };
}

// Offset from the centre of cell `i` of n equal cells over [-half, half], the index clamped.
float Slot(float v, float half, int n) {
    // With half 0.4 and n 4 the cells are 0.2 wide: v = 0.05 falls in cell 2, centred on 0.1, and
    // gives -0.05. Past the ends the clamp lets the offset keep growing instead of starting
    // another cell.
    float size = 2 * half / n;
    int i = std::clamp(static_cast<int>(std::floor((v + half) / size)), 0, n - 1);
    return v + half - (i + 0.5f) * size;
}

// Small four-petal flowers scattered in offset rows over a ground.
Color32 Sprigs(float x, float y, float spacing, Color32 ground, Color32 ink) {
    // The nearest row, so dy stays within half a spacing. Odd rows shift by half a spacing; the
    // remainder is -1 for negative odd rows, which still counts as true.
    float row = std::floor(y / spacing + 0.5f);
    float dx = Cell(x + (static_cast<int>(row) % 2 ? spacing * 0.5f : 0.f), spacing), dy = y - row * spacing;
    float r = motif::Rosette(dx, dy, spacing * 0.32f, 4, 0.6f);
    return r < 0.3f ? ground : r < 1 ? ink : ground;
}

// Persian: a stepped central medallion with pendants and corner quarters on a field of sprigs.
RugPainter Medallion(const RugFrame& f, const RugPalette& c, Rng& rng) {
    Border border({{0.010f, BandMotif::Plain, c.dark},
                   {0.022f, BandMotif::Sawtooth, c.field, c.motif, {}, 0.035f},
                   {0.075f, BandMotif::Rosettes, c.ground, c.motif, c.light, 0.1f},
                   {0.016f, BandMotif::Dots, c.dark, c.light, {}, 0.03f},
                   {0.006f, BandMotif::Plain, c.dark}});
    Field fd(f, border);
    bool square = f.form == RugForm::Square;
    float spacing = rng.Range(0.05f, 0.065f);
    // Both forms draw the same numbers, although mh serves only square rugs and lobes (12 or 16)
    // only round ones.
    float mw = (square ? fd.hx : fd.r) * rng.Range(0.5f, 0.6f),
          mh = (square ? fd.hy : fd.r) * rng.Range(0.62f, 0.72f);
    int lobes = 12 + 4 * rng.Below(2);
    return Framed(std::move(border), [=](const RugPoint& p) {
        const float q = 0.012f;
        // Zero at the middle and 1 at the medallion's edge, so the rising limits below cut it into
        // nested zones and must stay in ascending order.
        float m =
            square ? Diamond(Step(p.x, q), Step(p.y, q), mw, mh) : motif::Rosette(p.x, p.y, mw, lobes, 0.08f);
        if (m < 1) {
            if (m < 0.22f) return motif::Star8(p.x, p.y, mw * 0.07f) < 1 ? c.dark : c.light;
            if (m < 0.5f) return Sprigs(p.x, p.y, spacing * 0.8f, c.motif, c.field);
            if (m < 0.56f) return c.light;
            if (m < 0.9f) return Sprigs(p.x, p.y, spacing, c.ground, c.motif);
            return m < 0.95f ? c.light : c.dark;
        }
        if (square) {
            // The absolute value mirrors one pendant to both ends. Its centre is 0.05 beyond the
            // medallion's tip and it reaches 0.045 back, leaving a gap of about 0.005.
            float px = std::abs(p.x) - mw - 0.05f;
            float pd = Diamond(Step(px, q), Step(p.y, q), 0.045f, 0.07f);
            if (pd < 1) return pd < 0.45f ? c.light : c.ground;
            // A thin stem that shows only where medallion and pendant have not already painted,
            // bridging the gap between them.
            if (std::abs(p.y) < 0.008f && px < 0) return c.dark;
            // Measured inwards from the nearest corner of the field, so a single lozenge gives all
            // four corner quarters, each with a light edge from 0.92 to 1.
            float corner = Diamond(fd.hx - std::abs(p.x), fd.hy - std::abs(p.y), fd.hx * 0.36f, fd.hy * 0.5f);
            if (corner < 1) return corner < 0.92f ? Sprigs(p.x, p.y, spacing, c.ground, c.motif) : c.light;
        } else if (fd.r - p.radius < 0.03f) {
            return Sprigs(p.x, p.y, spacing * 0.6f, c.ground, c.light);
        }
        return Sprigs(p.x, p.y, spacing, c.field, c.accent);
    });
}

// Flat-woven: a row of stepped lozenges in concentric bands (one great lozenge on a round rug).
RugPainter Kilim(const RugFrame& f, const RugPalette& c, Rng& rng) {
    Border border({{0.012f, BandMotif::Plain, c.dark},
                   {0.045f, BandMotif::Sawtooth, c.accent, c.motif, {}, rng.Range(0.05f, 0.07f)},
                   {0.010f, BandMotif::Plain, c.dark}});
    Field fd(f, border);
    bool square = f.form == RugForm::Square;
    // Three or four lozenges, of five or six bands each. The list of rings starts and ends with
    // dark, so the outermost band is dark for either number: index 4, or index 5 wrapped to 0.
    int count = 3 + rng.Below(2), bands = 5 + rng.Below(2);
    std::array<Color32, 5> rings{c.dark, c.light, c.motif, c.accent, c.dark};
    std::array<Color32, 5> dazzle{c.field, c.light, c.motif, c.dark, c.accent};
    return Framed(std::move(border), [=](const RugPoint& p) {
        const float q = 0.016f;
        if (!square) {
            // Five bands give 8 rings per unit of the lozenge measure: 0.3 becomes 2.4, ring 2,
            // the motif colour. Round rugs reach further rings, hence the wrap through dazzle.
            int k = static_cast<int>(Diamond(Step(p.x, q), Step(p.y, q), fd.r * 1.3f, fd.r * 1.3f) * bands *
                                     1.6f);
            return k == 0 ? c.motif : dazzle[k % dazzle.size()];
        }
        float dx = Slot(p.x, fd.hx, count);
        float cw = 2 * fd.hx / count;
        float m = Diamond(Step(dx, q), Step(p.y, q), cw * 0.5f, fd.hy * 0.96f);
        if (m < 1) {
            if (m < 0.12f) return c.field;
            return rings[std::min(static_cast<int>(m * bands), bands - 1) % rings.size()];
        }
        // Small lozenges above and below the middle, counted from the field's edge so that they
        // fall between the large ones, whose centres are half a cell in.
        float gap =
            Diamond(Step(Cell(p.x + fd.hx, cw), q), std::abs(p.y) - fd.hy * 0.55f, cw * 0.12f, fd.hy * 0.22f);
        return gap < 0.45f ? c.dark : gap < 1 ? c.motif : c.field;
    });
}

// Rag-woven stripes across the rug, or on a round rug the coils of a braided one.
RugPainter Stripes(const RugFrame& f, const RugPalette& c, Rng& rng) {
    Border border({{0.012f, BandMotif::Plain, c.dark}});
    Field fd(f, border);
    bool square = f.form == RugForm::Square;
    std::array<Color32, 6> dyes{c.field, c.ground, c.motif, c.light, c.accent, c.field};
    std::vector<std::pair<float, Color32>> stripes;  // outer end of each stripe from the middle, colour
    int last = -1;
    // Each turn adds at least 0.012, so the loop ends, and it runs at least once, so the list is
    // never empty and its last end is 1 or more.
    for (float end = 0; end < 1.f;) {
        static constexpr std::array widths{0.012f, 0.025f, 0.05f, 0.085f};
        end += widths[rng.Below(widths.size())];
        int dye = rng.Below(dyes.size());
        // A repeated index moves on to the next: 2 after 2 becomes 3.
        if (dye == last) dye = (dye + 1) % dyes.size();
        stripes.emplace_back(end, dyes[dye]);
        last = dye;
    }
    // Drawn after a loop of varying length, so changing the widths also changes the grain and the
    // coils for a given seed.
    std::uint32_t grainSeed = rng.Next();
    float coil = rng.Range(0.03f, 0.04f);
    // The first stripe ending beyond d, or the last one for distances past them all. It holds its
    // own copy of the list because the painter outlives this function.
    auto stripeAt = [stripes](float d) {
        auto s = std::find_if(stripes.begin(), stripes.end(), [d](const auto& s) { return d < s.first; });
        return s == stripes.end() ? stripes.back().second : s->second;
    };
    return Framed(std::move(border), [=](const RugPoint& p) {
        if (square) {
            // Threads are 1/256 of a rug unit wide. Each is cut into lengths of 1/7 with its own
            // random shift, so the ends of neighbouring strips do not line up.
            int weft = static_cast<int>((p.x + fd.hx) * 256);
            int strip = static_cast<int>((p.y + 0.5f) * 7 + Grain(grainSeed, weft, 0) * 7);
            return Shade(stripeAt(std::abs(p.x)), 0.9f + 0.16f * Grain(grainSeed, weft, strip));
        }
        float rings = p.radius / coil, within = rings - std::floor(rings);
        // Strands of about 0.026 along the middle of this coil, rounded to a whole number so that
        // the braid closes after a full turn. For coil 0.035 and ring 2 the radius is 0.0875, and
        // 21.1 becomes 21.
        float strands = std::round(motif::kTurn * (std::floor(rings) + 0.5f) * coil / 0.026f);
        // The distance from the coil's middle slants the strands opposite ways on its two halves,
        // giving the V of a braid.
        float braid = motif::Tri(p.angle01 * strands + std::abs(within - 0.5f) * 1.2f);
        float shade = (within < 0.1f || within > 0.9f) ? 0.72f : 0.84f + 0.16f * braid;
        // Looked up at the coil's middle radius, so a coil keeps one dye across its width.
        return Shade(stripeAt((std::floor(rings) + 0.5f) * coil), shade);
    });
}

// An all-over repeat of eight-petal rosettes with leaves, a large one at the centre of round rugs.
RugPainter Rosettes(const RugFrame& f, const RugPalette& c, Rng& rng) {
    Border border({{0.010f, BandMotif::Plain, c.dark},
                   {0.012f, BandMotif::Line, c.field, c.motif},
                   {0.060f, BandMotif::Rosettes, c.ground, c.field, c.light, 0.085f},
                   {0.010f, BandMotif::Plain, c.motif}});
    Field fd(f, border);
    bool square = f.form == RugForm::Square;
    float s = rng.Range(0.13f, 0.17f);
    // Six or eight petals.
    int petals = 6 + 2 * rng.Below(2);
    return Framed(std::move(border), [=](const RugPoint& p) {
        if (!square) {
            float big = motif::Rosette(p.x, p.y, fd.r * 0.32f, 12, 0.3f);
            if (big < 1)
                return big < 0.25f ? c.light : big < 0.35f ? c.dark : big < 0.92f ? c.ground : c.dark;
        }
        float row = std::floor(p.y / s + 0.5f);
        float dx = Cell(p.x + (static_cast<int>(row) % 2 ? s * 0.5f : 0.f), s), dy = p.y - row * s;
        float r = motif::Rosette(dx, dy, s * 0.36f, petals, 0.4f);
        if (r < 0.3f) return c.light;
        if (r < 0.4f) return c.dark;
        if (r < 1) return r < 0.8f ? c.motif : Shade(c.motif, 0.78f);
        // Leaves stand halfway between neighbouring flowers of a row, taller than they are wide.
        if (Diamond(std::abs(dx) - s * 0.5f, dy, s * 0.08f, s * 0.17f) < 1) return c.accent;
        float ox = std::abs(dx) - s * 0.5f, oy = std::abs(dy) - s * 0.5f;
        return ox * ox + oy * oy < s * s * 0.004f ? c.ground : c.field;
    });
}

// A garden trellis: a diagonal lattice with blossoms in its cells.
RugPainter Trellis(const RugFrame&, const RugPalette& c, Rng& rng) {
    float vine = rng.Range(0.1f, 0.13f);
    Border border({{0.012f, BandMotif::Plain, c.dark},
                   {0.060f, BandMotif::Vine, c.ground, c.motif, c.accent, vine},
                   {0.008f, BandMotif::Plain, c.motif}});
    float s = rng.Range(0.11f, 0.14f);
    int petals = 4 + rng.Below(2);
    return Framed(std::move(border), [=](const RugPoint& p) {
        // Each fraction runs across one set of diagonal lines, which lie where it wraps; la and lb
        // are the distances to the nearest line, as a share of the spacing.
        float a = motif::Frac((p.x + p.y) / s), b = motif::Frac((p.x - p.y) / s);
        float la = std::min(a, 1 - a), lb = std::min(b, 1 - b);
        // Crossings must come before the lines, which would otherwise cover the middle of each
        // knot.
        if (la < 0.1f && lb < 0.1f) return c.light;
        if (la < 0.05f || lb < 0.05f) return c.motif;
        // Cell centres: a and b both at one half.
        float u = (a - 0.5f) * s, v = (b - 0.5f) * s;
        // Turns the diagonal offsets back to the rug's axes, so the leaf lies along x. The result
        // is about 1.41 times the real offset, so a radius of 0.24 s covers about 0.17 s on the
        // rug.
        float bx = (u + v) * 0.7071f, by = (u - v) * 0.7071f;
        float r = motif::Rosette(bx, by, s * 0.24f, petals, 0.55f);
        if (r < 0.3f) return c.light;
        if (r < 1) return c.accent;
        return Diamond(bx, by, s * 0.3f, s * 0.1f) < 1 ? c.ground : c.field;
    });
}

// Turkmen: rows of quartered octagonal guls joined by lines, small stepped guls between.
RugPainter Guls(const RugFrame& f, const RugPalette& c, Rng& rng) {
    Border border({{0.012f, BandMotif::Plain, c.dark},
                   {0.012f, BandMotif::Line, c.accent, c.light},
                   {0.055f, BandMotif::Diamonds, c.ground, c.motif, c.light, rng.Range(0.06f, 0.08f)},
                   {0.010f, BandMotif::Plain, c.accent}});
    Field fd(f, border);
    bool square = f.form == RugForm::Square;
    float hx = square ? fd.hx : fd.r, hy = square ? fd.hy : fd.r;
    // The drawn spacing is only a target: a field 0.82 wide at 0.25 gives 3.28, so 3 columns,
    // which then share the width equally. Round rugs use a fixed 3 by 3 and skip these draws.
    int cols = square ? std::max(3, static_cast<int>(std::round(2 * hx / rng.Range(0.22f, 0.27f)))) : 3;
    int rows = square ? 2 + rng.Below(2) : 3;
    float gx = 2 * hx / cols, gy = 2 * hy / rows;
    return Framed(std::move(border), [=](const RugPoint& p) {
        const float q = 0.01f;
        float dx = Slot(p.x, hx, cols), dy = Slot(p.y, hy, rows);
        // Each axis is scaled by its own cell size, so the octagon stretches with the cell.
        float o = motif::Octagon(dx / (gx * 0.42f), dy / (gy * 0.38f), 1);
        if (o < 1) {
            if (o < 0.2f) return Diamond(dx, dy, gx * 0.04f, gy * 0.04f) < 1 ? c.light : c.dark;
            if (o < 0.82f) {
                if (std::abs(dx) < 0.005f || std::abs(dy) < 0.005f) return c.dark;
                // The product is positive in two opposite quarters, which share one colour; the
                // other two take the second.
                return dx * dy > 0 ? c.motif : c.ground;
            }
            return o < 0.9f ? c.light : c.dark;
        }
        // Tested after the guls, so the joining line passes behind them.
        if (std::abs(dy) < 0.005f) return c.dark;
        float mx = Cell(p.x + hx, gx), my = Cell(p.y + hy, gy);
        float m = Diamond(Step(mx, q), Step(my, q), gx * 0.13f, gy * 0.15f);
        return m < 0.5f ? c.light : m < 1 ? c.motif : c.field;
    });
}

// Modern: bold zigzag bands across the rug, zigzag rings on a round one.
RugPainter Chevron(const RugFrame& f, const RugPalette& c, Rng& rng) {
    Border border({{0.020f, BandMotif::Plain, c.dark},
                   {0.010f, BandMotif::Plain, c.light},
                   {0.012f, BandMotif::Plain, c.field}});
    bool square = f.form == RugForm::Square;
    // Six to eight zigzags across a square rug. Round rugs take 20 or 24, whole numbers so that a
    // ring meets itself where the angle wraps.
    int zigs = square ? 6 + rng.Below(3) : 20 + 4 * rng.Below(2);
    float band = rng.Range(0.05f, 0.07f);
    std::array<Color32, 8> order{c.field, c.ground, c.field, c.motif, c.field, c.ground, c.field, c.light};
    return Framed(std::move(border), [=](const RugPoint& p) {
        float w = square ? p.x + band * 0.8f * motif::Tri(p.y * zigs)
                         : p.radius + 0.025f * motif::Tri(p.angle01 * zigs);
        // Floor, not truncation: w is negative on one side of a square rug, and truncating would
        // make the band at zero twice as wide.
        float k = std::floor(w / band), within = w / band - k;
        if (within < 0.06f) return c.dark;
        // The second remainder brings negative bands into range: -3 gives -3, then 5, so order[5].
        // Every other entry is the field colour, which keeps the coloured bands apart.
        return order[((static_cast<int>(k) % 8) + 8) % 8];
    });
}

// Star rugs: eight-pointed stars in a grid with octagons between, or one great star in a ring
// of small ones.
RugPainter Stars(const RugFrame& f, const RugPalette& c, Rng& rng) {
    Border border({{0.012f, BandMotif::Plain, c.dark},
                   {0.020f, BandMotif::Dots, c.dark, c.light, {}, 0.03f},
                   {0.055f, BandMotif::Diamonds, c.ground, c.motif, c.accent, rng.Range(0.065f, 0.085f)},
                   {0.008f, BandMotif::Plain, c.light}});
    Field fd(f, border);
    bool square = f.form == RugForm::Square;
    int cols = std::max(3, static_cast<int>(std::round(2 * fd.hx / rng.Range(0.24f, 0.3f))));
    float gx = 2 * fd.hx / cols;
    // Rows follow the column width, which keeps the cells close to square unless the minimum of
    // two applies.
    int rows = std::max(2, static_cast<int>(std::round(2 * fd.hy / gx)));
    float gy = 2 * fd.hy / rows, ring = 10 + 2 * rng.Below(2);
    // Paints a star of radius r about the origin, or returns nothing outside it so that the caller
    // can go on to the next shape.
    auto star = [c](float x, float y, float r) -> std::optional<Color32> {
        float st = motif::Star8(x, y, r);
        if (st >= 1) return std::nullopt;
        if (st < 0.3f) return motif::Octagon(x, y, r * 0.22f) < 1 ? c.accent : c.dark;
        if (st < 0.38f) return c.dark;
        return st < 0.85f ? c.motif : st < 0.92f ? c.light : c.dark;
    };
    return Framed(std::move(border), [=](const RugPoint& p) {
        if (square) {
            if (auto s = star(Slot(p.x, fd.hx, cols), Slot(p.y, fd.hy, rows), 0.36f * std::min(gx, gy)))
                return *s;
            float o = motif::Octagon(Cell(p.x + fd.hx, gx), Cell(p.y + fd.hy, gy), std::min(gx, gy) * 0.12f);
            return o < 0.5f ? c.light : o < 1 ? c.ground : c.field;
        }
        if (auto s = star(p.x, p.y, fd.r * 0.42f)) return *s;
        // The angle of the nearest small star: with 10 stars, 0.23 of a turn rounds to star 2, at
        // 0.2. An angle of 0.97 rounds to 10, a full turn, which is star 0 again.
        float slot = std::round(p.angle01 * ring) / ring * motif::kTurn, rr = fd.r * 0.78f;
        float sx = p.x - rr * std::cos(slot), sy = p.y - rr * std::sin(slot);
        // Turns the offset into the star's own axes, outwards and along the ring, so each small
        // star points away from the centre.
        float lx = sx * std::cos(slot) + sy * std::sin(slot), ly = sy * std::cos(slot) - sx * std::sin(slot);
        if (auto s = star(lx, ly, fd.r * 0.09f)) return *s;
        return c.field;
    });
}

constexpr Color32 Rgb(int r, int g, int b) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

// The colours are given by position, so they must keep the order of the palette's fields. Each row
// ties a name and palette to the function that builds its painter.
const std::array kDesigns{
    RugDesign{"medallion",
              {Rgb(150, 30, 34), Rgb(28, 38, 82), Rgb(232, 216, 180), Rgb(34, 22, 26), Rgb(204, 152, 62),
               Rgb(96, 126, 166)},
              Medallion},
    RugDesign{"kilim",
              {Rgb(176, 48, 36), Rgb(34, 28, 28), Rgb(236, 220, 188), Rgb(30, 24, 24), Rgb(222, 124, 42),
               Rgb(30, 112, 112)},
              Kilim},
    RugDesign{"stripes",
              {Rgb(226, 214, 190), Rgb(70, 98, 140), Rgb(196, 110, 118), Rgb(58, 58, 64), Rgb(214, 176, 80),
               Rgb(128, 150, 112)},
              Stripes},
    RugDesign{"rosettes",
              {Rgb(232, 222, 196), Rgb(40, 70, 132), Rgb(188, 78, 90), Rgb(40, 34, 52), Rgb(212, 170, 88),
               Rgb(72, 112, 72)},
              Rosettes},
    RugDesign{"trellis",
              {Rgb(112, 142, 102), Rgb(40, 70, 50), Rgb(230, 220, 190), Rgb(70, 48, 36), Rgb(204, 172, 82),
               Rgb(182, 92, 62)},
              Trellis},
    RugDesign{"guls",
              {Rgb(122, 26, 30), Rgb(28, 32, 64), Rgb(222, 206, 170), Rgb(26, 20, 20), Rgb(202, 112, 50),
               Rgb(84, 24, 28)},
              Guls},
    RugDesign{"chevron",
              {Rgb(52, 54, 60), Rgb(188, 188, 182), Rgb(216, 172, 52), Rgb(24, 24, 28), Rgb(240, 238, 228),
               Rgb(100, 112, 122)},
              Chevron},
    RugDesign{"stars",
              {Rgb(36, 62, 122), Rgb(186, 86, 56), Rgb(236, 222, 186), Rgb(20, 26, 52), Rgb(216, 172, 72),
               Rgb(168, 40, 42)},
              Stars},
};

}  // namespace

// A view of the table, not a copy; the table lasts as long as the program, so the view may be
// kept.
std::span<const RugDesign> RugDesigns() {
    return kDesigns;
}

}  // namespace content
