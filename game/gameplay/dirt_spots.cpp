/*
 * Finds connected patches of dirt in a mask and places them in the world, without rereading the
 * whole mask after each change. The mask is cut into square tiles, each holding the count and
 * tight bounds of its dirty pixels. Reset counts them all and has to come first; after that,
 * MarkChanged notes touched areas and Refresh recounts only those tiles. Spots groups dirty tiles
 * when asked, and only if some tile changed since the last search. Queries therefore describe the
 * mask as of the last Reset or Refresh. MaskPlacement and ToWorld turn the resulting pixel boxes
 * into world positions.
 */
#include "game/gameplay/dirt_spots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_filter.h"
#include "game/gameplay/cleaning_rules.h"

namespace {

// FindSpots also uses this as the width of its clean border, so a look this far from an edge tile
// stays inside the array.
constexpr int kReach = 2;  // tiles further apart than this are always more than mergeGap apart

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "dirty flags are read eight to a word");

// One flag byte per pixel, 1 where it is dirty: on whole words and with no branch, so the
// compiler vectorises it.
void FlagDirty(const engine::Color32* pixels, int n, std::uint8_t* __restrict__ flags) {
    using namespace CleaningRules;
    const auto* __restrict__ words = reinterpret_cast<const PixelWord*>(pixels);
    for (int x = 0; x < n; ++x) flags[x] = static_cast<std::uint8_t>(DirtyBit(words[x]));
}

// The dirty pixels among `n` flags, and where the first and the last of them lie.
struct FlagsRead {
    // Offsets from the first flag read, with last inclusive; both mean something only when count
    // is above 0.
    int count = 0, first = 0, last = 0;
};

// Each flag is a byte of 0 or 1 and the first one is the lowest byte, so bit positions divided by
// 8 give pixel offsets. Flags 0 0 1 0 1 0 0 0 have their lowest set bit at 16 and their highest at
// 32: first 2, last 4, count 2.
FlagsRead ReadFlags(const std::uint8_t* flags, int n) {
    FlagsRead read;
    for (int at = 0; at < n; at += 8) {
        std::uint64_t word = 0;
        // Reads eight bytes even when fewer flags remain, so the buffer needs spare room after the
        // last flag.
        std::memcpy(&word, flags + at, 8);
        // Drops bytes beyond n, which may belong to the next tile or be left from a longer run.
        // With 3 flags left, only the low 24 bits stay.
        if (n - at < 8) word &= (std::uint64_t{1} << (8 * (n - at))) - 1;
        // Besides saving work, this keeps zero away from the two bit scans, whose result is
        // undefined for it.
        if (word == 0) continue;
        if (read.count == 0) read.first = at + __builtin_ctzll(word) / 8;
        read.count += __builtin_popcountll(word);
        read.last = at + (63 - __builtin_clzll(word)) / 8;
    }
    return read;
}

}  // namespace

void DirtSpots::Reset(MaskView mask) {
    if (mask.width <= 0 || mask.height <= 0 || !mask.pixels)
        throw std::invalid_argument("DirtSpots: an empty mask");
    width_ = mask.width;
    height_ = mask.height;
    const int longer = std::max(width_, height_);
    // Both divisions round up, so a partly filled last tile still covers the edge: 100 pixels in
    // tiles of 8 make 13 columns, the last one 4 pixels wide.
    tile_ = std::max(kMinTile, (longer + kTilesAcross - 1) / kTilesAcross);
    columns_ = (width_ + tile_ - 1) / tile_;
    rows_ = (height_ + tile_ - 1) / tile_;
    tiles_.assign(static_cast<std::size_t>(columns_) * rows_, Tile{});
    marked_.assign(tiles_.size(), 0);
    markedSpans_.assign(static_cast<std::size_t>(rows_), MarkedSpan{});
    markedRows_.clear();
    // Whole tiles' worth of flags and a word to spare, so reading a tile's flags eight at a time
    // stays inside.
    dirtyRow_.assign(static_cast<std::size_t>(columns_) * tile_ + 8, 0);
    // CountRun adds differences against the stored tiles, so the total has to start at zero
    // together with them.
    dirty_ = 0;
    for (int ty = 0; ty < rows_; ++ty) CountRun(mask, ty, 0, columns_ - 1);
    // Set even if no tile differed from empty: a clean mask would otherwise leave the spots of the
    // previous one in place.
    stale_ = true;
}

// Only takes notes and reads no pixels, so it may be called many times before one Refresh. The
// rectangle is clipped to the mask, and its right and bottom edges are exclusive.
void DirtSpots::MarkChanged(engine::PixelRect r) {
    r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, width_), std::min(r.y1, height_)};
    if (r.Empty() || tiles_.empty()) return;
    const int first = r.x0 / tile_, last = (r.x1 - 1) / tile_;
    for (int ty = r.y0 / tile_; ty <= (r.y1 - 1) / tile_; ++ty) {
        MarkedSpan& span = markedSpans_[ty];
        // A span with first above last means the row has no marks yet, so each row enters
        // markedRows_ once. The span is just an envelope: marking tiles 1 to 2 and then 6 to 7
        // gives 1 to 7, and marked_ tells which of them to recount.
        if (span.first > span.last) {
            markedRows_.push_back(ty);
            span = {first, last};
        }
        span = {std::min(span.first, first), std::max(span.last, last)};
        std::fill_n(marked_.begin() + static_cast<std::ptrdiff_t>(ty) * columns_ + first, last - first + 1,
                    std::uint8_t{1});
    }
}

// Expects the mask with its changes already written. Adjacent marked tiles are counted as one run,
// so marks 1 1 0 1 cause two CountRun calls.
void DirtSpots::Refresh(MaskView mask) {
    if (markedRows_.empty()) return;
    if (mask.width != width_ || mask.height != height_)
        throw std::invalid_argument("DirtSpots: refreshed with a mask of another size");
    for (int ty : markedRows_) {
        MarkedSpan& span = markedSpans_[ty];
        std::uint8_t* marks = marked_.data() + static_cast<std::ptrdiff_t>(ty) * columns_;
        for (int tx = span.first; tx <= span.last; ++tx) {
            if (!marks[tx]) continue;
            int last = tx;
            while (last < span.last && marks[last + 1]) ++last;
            // Marks and span are cleared as they are used, which leaves the row ready for the next
            // MarkChanged.
            std::fill(marks + tx, marks + last + 1, std::uint8_t{0});
            CountRun(mask, ty, tx, last);
            tx = last;
        }
        span = {};
    }
    markedRows_.clear();
}

// Tiles `first` to `last` of tile row `ty` counted again together, a pixel row at a time: one
// vectorised pass flags the row's dirty pixels, then each tile reads its flags a word at a time.
void DirtSpots::CountRun(MaskView mask, int ty, int first, int last) {
    // The last tile column and row may reach past the mask, so the pixel range is cut at its
    // edges.
    const int x0 = first * tile_, x1 = std::min(width_, (last + 1) * tile_);
    const int y0 = ty * tile_, y1 = std::min(height_, y0 + tile_);
    const int run = last - first + 1;
    // Counted into a scratch list first, so the old tiles are still there to compare with.
    counted_.assign(static_cast<std::size_t>(run), Tile{});
    std::uint8_t* flags = dirtyRow_.data();
    for (int y = y0; y < y1; ++y) {
        FlagDirty(mask.pixels + static_cast<std::ptrdiff_t>(y) * width_ + x0, x1 - x0, flags);
        for (int k = 0, from = 0; from < x1 - x0; ++k, from += tile_) {
            const FlagsRead read = ReadFlags(flags + from, std::min(tile_, x1 - x0 - from));
            if (read.count == 0) continue;
            Tile& t = counted_[k];
            // Rows come in rising order, so the first dirty one fixes y0 and the latest one y1.
            // Tile bounds are inclusive on all sides.
            if (t.count == 0) {
                t.x0 = x0 + from + read.first;
                t.x1 = x0 + from + read.last;
                t.y0 = y;
            } else {
                t.x0 = std::min(t.x0, x0 + from + read.first);
                t.x1 = std::max(t.x1, x0 + from + read.last);
            }
            t.count += read.count;
            t.y1 = y;
        }
    }
    Tile* tiles = tiles_.data() + static_cast<std::ptrdiff_t>(ty) * columns_ + first;
    for (std::size_t k = 0; k < counted_.size(); ++k) {
        // An unchanged tile leaves stale_ alone, so recounting an area where nothing was cleaned
        // does not cost a new search. A tile going from 40 dirty pixels to 25 lowers the total by
        // 15.
        if (counted_[k] == tiles[k]) continue;
        dirty_ += counted_[k].count - tiles[k].count;
        tiles[k] = counted_[k];
        stale_ = true;
    }
}

// The reference is to the cached list, which the next search rewrites; copy it to keep it across a
// Reset or Refresh.
const std::vector<MaskSpot>& DirtSpots::Spots() const {
    if (stale_) FindSpots();
    return spots_;
}

std::vector<MaskSpot> DirtSpots::Largest(std::size_t most) const {
    const auto& all = Spots();
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(most, all.size()))};
}

// Works from tile bounds, not pixels, so the result covers all counted dirt in the area but can be
// larger. A tile dirty only at (0, 7) and (7, 0) has bounds over the whole square, so an area of
// its first 4 by 4 pixels reports dirt there.
engine::PixelRect DirtSpots::DirtyBounds(engine::PixelRect area) const {
    area = {std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, width_),
            std::min(area.y1, height_)};
    engine::PixelRect bounds;
    if (area.Empty() || tiles_.empty()) return bounds;
    for (int ty = area.y0 / tile_; ty <= (area.y1 - 1) / tile_; ++ty)
        for (int tx = area.x0 / tile_; tx <= (area.x1 - 1) / tile_; ++tx) {
            const Tile& t = tiles_[ty * columns_ + tx];
            if (t.count == 0) continue;
            // The + 1 turns the inclusive tile bounds into the exclusive edges of a PixelRect.
            const engine::PixelRect inside{std::max(t.x0, area.x0), std::max(t.y0, area.y0),
                                           std::min(t.x1 + 1, area.x1), std::min(t.y1 + 1, area.y1)};
            if (!inside.Empty()) bounds = bounds.Union(inside);
        }
    return bounds;
}

// Uses a finder of its own, so the result depends on the mask alone and leaves no state behind.
std::vector<MaskSpot> DirtSpots::FullScan(MaskView mask) {
    DirtSpots scan;
    scan.Reset(mask);
    return scan.Spots();
}

namespace {

// Follows parents up to the tile that is its own parent, pointing each visited tile at its
// grandparent so that later walks are shorter. Call it only for dirty tiles: clean ones hold -1,
// which is no index.
int Root(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

// The smaller index becomes the root, so parents never point to a higher index and no cycle can
// form.
void Join(std::vector<int>& parent, int a, int b) {
    const int ra = Root(parent, a), rb = Root(parent, b);
    if (ra != rb) parent[std::max(ra, rb)] = std::min(ra, rb);
}

}  // namespace

// Counts the clean columns and rows between two inclusive bounds: one ending at column 9 and one
// starting at 12 have a gap of 2. Overlap gives 0, and the larger of the two gaps decides, so a
// diagonal distance is not summed.
bool DirtSpots::Close(const Tile& p, const Tile& q) const {
    const int gapX = std::max({0, q.x0 - p.x1 - 1, p.x0 - q.x1 - 1});
    const int gapY = std::max({0, q.y0 - p.y1 - 1, p.y0 - q.y1 - 1});
    return std::max(gapX, gapY) <= mergeGap();
}

namespace {

// The tiles ahead of a tile (right of it in its row, or in the two rows below) that can be
// close enough to link, each with the tiles beside both: when one of those is dirty the two
// are joined through it anyway, so the pair need not be looked at.
struct Ahead {
    int dx = 0, dy = 0;
    int between = 0;
    std::array<std::array<int, 2>, 4> beside{};
};

// Pairs are symmetric, so looking ahead finds each one once: 2 tiles in the same row and 5 in each
// of the two rows below make the 12.
constexpr std::array<Ahead, 12> MakeAhead() {
    std::array<Ahead, 12> ahead{};
    std::size_t n = 0;
    for (int dy = 0; dy <= kReach; ++dy)
        for (int dx = dy == 0 ? 1 : -kReach; dx <= kReach; ++dx) {
            Ahead a{dx, dy, 0, {}};
            // The tile to the right and the one below always join: what joins through them holds.
            const bool straight = (dx == 1 && dy == 0) || (dx == 0 && dy == 1);
            // Collects tiles that touch both ends. For the tile two to the right these are the
            // three in the column between; for the diagonal neighbour (1, 1) they are (1, 0) and
            // (0, 1).
            for (int ky = -1; ky <= 1 && !straight; ++ky)
                for (int kx = -1; kx <= 1; ++kx) {
                    const bool self = kx == 0 && ky == 0, other = kx == dx && ky == dy;
                    const bool nearOther = kx - dx <= 1 && dx - kx <= 1 && ky - dy <= 1 && dy - ky <= 1;
                    if (!self && !other && nearOther)
                        a.beside[static_cast<std::size_t>(a.between++)] = {kx, ky};
                }
            ahead[n++] = a;
        }
    return ahead;
}
constexpr auto kAhead = MakeAhead();

}  // namespace

// Union-find over the dirty tiles, on a copy of their dirty flags with a border of clean ones.
// Neighbouring dirty tiles always link (their bounds are at most 2 * tile - 2 apart); the rest
// are looked at only when no dirty tile beside both joins them already, which in dense dirt is
// almost never.
void DirtSpots::FindSpots() const {
    stale_ = false;
    spots_.clear();
    const int n = static_cast<int>(tiles_.size());
    std::vector<int>& parent = parent_;
    // A parent of -1 marks a clean tile; a dirty one starts as its own root.
    parent.assign(static_cast<std::size_t>(n), -1);
    // With the border, a look two columns left of column 0 lands on a clean cell rather than on
    // the end of the previous row.
    const int stride = columns_ + 2 * kReach;
    std::vector<std::uint8_t>& dirty = dirtyFlags_;
    dirty.assign(static_cast<std::size_t>(stride) * (rows_ + 2 * kReach), 0);
    for (int i = 0; i < n; ++i)
        if (tiles_[i].count > 0) {
            parent[i] = i;
            dirty[static_cast<std::size_t>(i / columns_ + kReach) * stride + i % columns_ + kReach] = 1;
        }
    for (int ty = 0; ty < rows_; ++ty)
        for (int tx = 0; tx < columns_; ++tx) {
            const int i = ty * columns_ + tx;
            if (parent[i] < 0) continue;
            const std::uint8_t* at =
                dirty.data() + static_cast<std::ptrdiff_t>(ty + kReach) * stride + tx + kReach;
            for (const Ahead& a : kAhead) {
                if (!at[a.dy * stride + a.dx]) continue;
                bool bridged = false;
                for (int k = 0; k < a.between && !bridged; ++k)
                    bridged = at[a.beside[k][1] * stride + a.beside[k][0]];
                // The dirty tile in between is a direct neighbour of both, and neighbours always
                // link, so measuring this pair could not change the groups.
                if (bridged) continue;
                const int j = i + a.dy * columns_ + a.dx;
                const bool neighbours = a.dx <= 1 && a.dx >= -1 && a.dy <= 1;
                if (neighbours || Close(tiles_[i], tiles_[j])) Join(parent, i, j);
            }
        }
    std::vector<int>& spotOf = spotOf_;
    spotOf.assign(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        if (parent[i] < 0) continue;
        const int root = Root(parent, i);
        if (spotOf[root] < 0) {
            spotOf[root] = static_cast<int>(spots_.size());
            // The box starts inside out, so the first tile's bounds replace it completely.
            spots_.push_back({{width_, height_, 0, 0}, 0});
        }
        MaskSpot& s = spots_[spotOf[root]];
        const Tile& t = tiles_[i];
        s.box = {std::min(s.box.x0, t.x0), std::min(s.box.y0, t.y0), std::max(s.box.x1, t.x1 + 1),
                 std::max(s.box.y1, t.y1 + 1)};
        s.pixels += t.count;
    }
    // Largest takes the head of this list, so size has to come first. Equal sizes go by the upper
    // and then the left edge.
    std::sort(spots_.begin(), spots_.end(), [](const MaskSpot& a, const MaskSpot& b) {
        if (a.pixels != b.pixels) return a.pixels > b.pixels;
        if (a.box.y0 != b.box.y0) return a.box.y0 < b.box.y0;
        return a.box.x0 < b.box.x0;
    });
}

// ---------------------------------------------------------------- on the floor

std::optional<MaskPlacement> MaskPlacement::Of(const engine::GameObject& layer, int maskWidth,
                                               int maskHeight) {
    // Works out the mapping from the first triangle alone, so it holds for the layer only if the
    // whole mesh shares one linear uv mapping. A missing or unusable mesh gives no placement, and
    // callers have to check for that.
    const auto* filter = layer.GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    if (!mesh || mesh->triangles.size() < 3 || mesh->uv.size() != mesh->vertices.size() || maskWidth <= 0 ||
        maskHeight <= 0)
        return std::nullopt;
    const auto i0 = mesh->triangles[0], i1 = mesh->triangles[1], i2 = mesh->triangles[2];
    const engine::Vec3 p0 = mesh->vertices[i0], e1 = mesh->vertices[i1] - p0, e2 = mesh->vertices[i2] - p0;
    const engine::Vec2 t0 = mesh->uv[i0], d1 = mesh->uv[i1] - t0, d2 = mesh->uv[i2] - t0;
    // Solves the two edges for the change in position per unit of u and v. With uv edges (1, 0)
    // and (0, 1) the determinant is 1, and perU and perV are simply e1 and e2. A determinant near
    // zero means the triangle has no area in uv and cannot be solved.
    const float det = d1.x * d2.y - d2.x * d1.y;
    if (std::abs(det) < 1e-9f) return std::nullopt;
    // local = a + perU * u + perV * v
    const engine::Vec3 perU = (e1 * d2.y - e2 * d1.y) / det;
    const engine::Vec3 perV = (e2 * d1.x - e1 * d2.x) / det;
    const engine::Vec3 a = p0 - perU * t0.x - perV * t0.y;
    // The origin is transformed as a point and the steps as vectors, so the layer's translation
    // counts once. Dividing by the mask size makes each step one mask pixel long, which is why At
    // takes pixel coordinates.
    const engine::Mat4 toWorld = layer.transform().LocalToWorld();
    return MaskPlacement{toWorld.MultiplyPoint(a),
                         toWorld.MultiplyVector(perU / static_cast<float>(maskWidth)),
                         toWorld.MultiplyVector(perV / static_cast<float>(maskHeight))};
}

// Measures the extent along world x and z from all four corners, because the layer may be turned.
// With pixels one unit wide, a 4 by 2 box turned a quarter gives 2 by 4. The centre is that of the
// box, which need not be dirty itself.
DirtSpot ToWorld(const MaskSpot& spot, const MaskPlacement& placement) {
    const auto x0 = static_cast<float>(spot.box.x0), x1 = static_cast<float>(spot.box.x1);
    const auto y0 = static_cast<float>(spot.box.y0), y1 = static_cast<float>(spot.box.y1);
    float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    for (const engine::Vec2 corner :
         {engine::Vec2(x0, y0), engine::Vec2(x1, y0), engine::Vec2(x0, y1), engine::Vec2(x1, y1)}) {
        const engine::Vec3 w = placement.At(corner);
        minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
        minZ = std::min(minZ, w.z), maxZ = std::max(maxZ, w.z);
    }
    return {placement.At({(x0 + x1) / 2, (y0 + y1) / 2}), {maxX - minX, maxZ - minZ}, spot.pixels, spot};
}
