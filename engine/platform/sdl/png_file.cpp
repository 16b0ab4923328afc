#include "engine/platform/sdl/png_file.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <thread>

#include "engine/core/background_work.h"

namespace engine {

namespace {

static_assert(std::endian::native == std::endian::little, "matches are measured on little-endian words");

constexpr int kBuckets = 16384;
constexpr int kWindow = 32768;
constexpr int kMaxMatch = 258;

// stb's tables: the first length and distance of each code, and their extra bits.
constexpr std::array<int, 30> kLengthStart = {3,  4,  5,  6,   7,   8,   9,   10,  11,  13,
                                              15, 17, 19, 23,  27,  31,  35,  43,  51,  59,
                                              67, 83, 99, 115, 131, 163, 195, 227, 258, 259};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 31> kDistanceStart = {
    1,   2,   3,   4,   5,    7,    9,    13,   17,   25,   33,   49,    65,    97,    129,  193,
    257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32768};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

std::uint32_t Reversed(std::uint32_t code, int bits) {
    std::uint32_t r = 0;
    for (int i = 0; i < bits; ++i, code >>= 1) r = (r << 1) | (code & 1);
    return r;
}

// A code with its extra bits, ready to go out least significant bit first.
struct Code {
    std::uint32_t bits = 0;
    int count = 0;
};

// The fixed Huffman code of a literal or length symbol (0 to 287).
Code Symbol(int n) {
    if (n <= 143) return {Reversed(0x30 + n, 8), 8};
    if (n <= 255) return {Reversed(0x190 + n - 144, 9), 9};
    if (n <= 279) return {Reversed(n - 256, 7), 7};
    return {Reversed(0xc0 + n - 280, 8), 8};
}

struct Tables {
    std::array<Code, 256> literal{};
    std::array<Code, kMaxMatch + 1> length{};      // from 3
    std::array<std::uint32_t, 30> distanceCode{};  // reversed, as they go out

    // Worked out rather than looked up: a table of every distance would push the buckets out
    // of the cache.
    Code Distance(int d) const {
        int j = d - 1;
        if (d > 4) {
            const int bits = std::bit_width(static_cast<unsigned>(d - 1)) - 1;
            j = 2 * bits + ((d - 1) >> (bits - 1) & 1);
        }
        return {distanceCode[j] | static_cast<std::uint32_t>(d - kDistanceStart[j]) << 5,
                5 + kDistanceExtra[j]};
    }

    Tables() {
        for (int n = 0; n < 256; ++n) literal[n] = Symbol(n);
        for (int len = 3, j = 0; len <= kMaxMatch; ++len) {
            while (len > kLengthStart[j + 1] - 1) ++j;
            const Code symbol = Symbol(j + 257);
            length[len] = {symbol.bits | static_cast<std::uint32_t>(len - kLengthStart[j]) << symbol.count,
                           symbol.count + kLengthExtra[j]};
        }
        for (int j = 0; j < 30; ++j) distanceCode[j] = Reversed(j, 5);
    }
};

const Tables& CodeTables() {
    static const Tables tables;
    return tables;
}

std::uint32_t Hash(const std::uint8_t* p) {
    std::uint32_t hash = p[0] + (p[1] << 8) + (p[2] << 16);
    hash ^= hash << 3;
    hash += hash >> 5;
    hash ^= hash << 4;
    hash += hash >> 17;
    hash ^= hash << 25;
    hash += hash >> 6;
    return hash & (kBuckets - 1);
}

std::uint64_t Word(const std::uint8_t* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, 8);
    return w;
}

// How many bytes from a and b agree, at most `limit` (at most 258); a comes before b, and eight
// bytes may be read past either.
int Common(const std::uint8_t* a, const std::uint8_t* b, int limit) {
    for (int n = 0; n < limit; n += 8) {
        const std::uint64_t x = Word(a + n) ^ Word(b + n);
        if (x != 0) return std::min(n + std::countr_zero(x) / 8, limit);
    }
    return limit;
}

// A position the matcher has passed, with the eight bytes from it: most candidates differ
// within them, and are measured without reading the data where they stand.
struct __attribute__((packed)) Seen {
    int position;
    std::uint64_t word;
};

// Common, from `seen` to b (whose first eight bytes are `word`).
int Common(const std::uint8_t* in, const Seen& seen, std::uint64_t word, const std::uint8_t* b, int limit) {
    const std::uint64_t x = seen.word ^ word;
    if (x != 0) return std::min(std::countr_zero(x) / 8, limit);
    return limit <= 8 ? limit : 8 + Common(in + seen.position + 8, b + 8, limit - 8);
}

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Add(Code c) {
        buffer_ |= static_cast<std::uint64_t>(c.bits) << count_;
        count_ += c.count;
        while (count_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            count_ -= 8;
        }
    }
    // Zero bits up to the next byte.
    void Pad() {
        if (count_ > 0) out_.push_back(static_cast<std::uint8_t>(buffer_));
        buffer_ = 0;
        count_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t buffer_ = 0;
    int count_ = 0;
};

// The most recent positions of one hash, oldest first; a full bucket drops its older half.
class Buckets {
public:
    explicit Buckets(int quality)
        : quality_(quality), seen_(static_cast<std::size_t>(kBuckets) * 2 * quality), sizes_(kBuckets) {}
    std::span<const Seen> Of(std::uint32_t h) const {
        return {seen_.data() + static_cast<std::size_t>(h) * 2 * quality_,
                static_cast<std::size_t>(sizes_[h])};
    }
    void Add(std::uint32_t h, Seen position) {
        Seen* bucket = seen_.data() + static_cast<std::size_t>(h) * 2 * quality_;
        if (sizes_[h] == 2 * quality_) {
            std::copy_n(bucket + quality_, quality_, bucket);
            sizes_[h] = quality_;
        }
        bucket[sizes_[h]++] = position;
    }
    // Asks for bucket h ahead of its search: the buckets are too many to stay in the cache.
    void Prefetch(std::uint32_t h) const {
        const Seen* bucket = seen_.data() + static_cast<std::size_t>(h) * 2 * quality_;
        for (int k = 0; k < 2 * quality_; k += 64 / static_cast<int>(sizeof(Seen)))
            __builtin_prefetch(bucket + k);
        __builtin_prefetch(sizes_.data() + h);
    }

private:
    int quality_;
    std::vector<Seen> seen_;
    std::vector<int> sizes_;
};

void AddStored(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> data) {
    const int total = static_cast<int>(data.size());
    out.resize(2);
    for (int j = 0; j < total;) {
        const int block = std::min(total - j, 32767);
        out.push_back(total - j == block ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(block));
        out.push_back(static_cast<std::uint8_t>(block >> 8));
        out.push_back(static_cast<std::uint8_t>(~block));
        out.push_back(static_cast<std::uint8_t>(~block >> 8));
        out.insert(out.end(), data.begin() + j, data.begin() + j + block);
        j += block;
    }
}

std::uint32_t Adler(std::span<const std::uint8_t> data) {
    std::uint32_t s1 = 1, s2 = 0;
    for (std::size_t j = 0; j < data.size();) {
        const std::size_t end = std::min(data.size(), j + 5552);
        for (; j < end; ++j) {
            s1 += data[j];
            s2 += s1;
        }
        s1 %= 65521;
        s2 %= 65521;
    }
    return s2 << 16 | s1;
}

std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Row `y` through filter `type` (stb's numbering: on the first row, 2 has no row above to
// subtract, 3 and 4 only the pixel to the left, which stb calls 5 and 6).
void Filter(const std::uint8_t* z, std::ptrdiff_t stride, int bytes, int y, int type, std::uint8_t* out) {
    constexpr int n = 4;
    if (y == 0) type = std::array{0, 1, 0, 5, 6}[type];
    if (type == 0) {
        std::memcpy(out, z, bytes);
        return;
    }
    const std::uint8_t* up = z - stride;
    for (int i = 0; i < n; ++i) {
        switch (type) {
            case 2:
                out[i] = z[i] - up[i];
                break;
            case 3:
                out[i] = z[i] - (up[i] >> 1);
                break;
            case 4:
                out[i] = z[i] - Paeth(0, up[i], 0);
                break;
            default:
                out[i] = z[i];
                break;
        }
    }
    switch (type) {
        case 1:
            for (int i = n; i < bytes; ++i) out[i] = z[i] - z[i - n];
            break;
        case 2:
            for (int i = n; i < bytes; ++i) out[i] = z[i] - up[i];
            break;
        case 3:
            for (int i = n; i < bytes; ++i) out[i] = z[i] - ((z[i - n] + up[i]) >> 1);
            break;
        case 4:
            for (int i = n; i < bytes; ++i) out[i] = z[i] - Paeth(z[i - n], up[i], up[i - n]);
            break;
        case 5:
            for (int i = n; i < bytes; ++i) out[i] = z[i] - (z[i - n] >> 1);
            break;
        default:
            for (int i = n; i < bytes; ++i) out[i] = z[i] - Paeth(z[i - n], 0, 0);
            break;
    }
}

// Rows [from, to) each as its filter byte and the filtered bytes, at `out`.
void FilterRows(const std::uint8_t* top, std::ptrdiff_t stride, int bytes, int from, int to,
                std::uint8_t* out) {
    std::vector<std::uint8_t> line(bytes);
    for (int y = from; y < to; ++y, out += bytes + 1) {
        const std::uint8_t* z = top + stride * y;
        int bestType = 0, bestSum = 0x7fffffff;
        for (int type = 0; type < 5; ++type) {
            Filter(z, stride, bytes, y, type, line.data());
            int sum = 0;
            for (int i = 0; i < bytes; ++i)
                sum += std::abs(static_cast<int>(static_cast<std::int8_t>(line[i])));
            if (sum < bestSum) {
                bestSum = sum;
                bestType = type;
            }
        }
        out[0] = static_cast<std::uint8_t>(bestType);
        Filter(z, stride, bytes, y, bestType, out + 1);
    }
}

std::uint32_t Crc(std::span<const std::uint8_t> bytes) {
    // Eight bytes a step (slicing by eight): table k is the CRC of a byte k bytes further back.
    static const auto tables = [] {
        std::array<std::array<std::uint32_t, 256>, 8> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        for (std::uint32_t n = 0; n < 256; ++n)
            for (std::size_t k = 1; k < 8; ++k) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xff];
        return t;
    }();
    std::uint32_t crc = ~0u;
    std::size_t j = 0;
    for (; j + 8 <= bytes.size(); j += 8) {
        const std::uint64_t w = Word(bytes.data() + j) ^ crc;
        crc = tables[7][w & 0xff] ^ tables[6][(w >> 8) & 0xff] ^ tables[5][(w >> 16) & 0xff] ^
              tables[4][(w >> 24) & 0xff] ^ tables[3][(w >> 32) & 0xff] ^ tables[2][(w >> 40) & 0xff] ^
              tables[1][(w >> 48) & 0xff] ^ tables[0][w >> 56];
    }
    for (; j < bytes.size(); ++j) crc = (crc >> 8) ^ tables[0][(crc ^ bytes[j]) & 0xff];
    return ~crc;
}

void Add32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void AddChunk(std::vector<std::uint8_t>& out, const char (&tag)[5], std::span<const std::uint8_t> data) {
    Add32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), tag, tag + 4);
    out.insert(out.end(), data.begin(), data.end());
    Add32(out, Crc({out.data() + start, out.size() - start}));
}

// What the matcher decides, one token a literal or a match, handed to the bit writer that works
// beside it: the matching is serial, and writing its codes is a sixth of the work.
class Tokens {
public:
    static constexpr std::uint32_t kMatch = 1u << 31;  // else a literal byte
    static std::uint32_t Match(int length, int distance) {
        return kMatch | static_cast<std::uint32_t>(distance) << 9 | static_cast<std::uint32_t>(length);
    }

    // At most one token a byte of `length` bytes; left unwritten, only the pages used are
    // ever touched (by hand: the browser build's library has no make_unique_for_overwrite).
    explicit Tokens(std::size_t length)
        : tokens_(new std::uint32_t[length]) {}  // NOLINT(modernize-make-unique)

    void Push(std::uint32_t token) {
        tokens_[count_++] = token;
        if (count_ % kBatch == 0) Publish(count_);
    }
    void Finish() { Publish(count_ | kDone); }

    // Calls each(token) for every token in order as they come, until the last.
    template <typename Each>
    void Drain(Each each) {
        for (std::size_t at = 0;;) {
            const std::size_t seen = published_.load(std::memory_order_acquire);
            for (const std::size_t end = seen & ~kDone; at < end; ++at) each(tokens_[at]);
            if (seen & kDone) return;
            published_.wait(seen, std::memory_order_acquire);
        }
    }

private:
    static constexpr std::size_t kBatch = 1 << 14;
    static constexpr std::size_t kDone = std::size_t{1} << (sizeof(std::size_t) * 8 - 1);

    void Publish(std::size_t value) {
        published_.store(value, std::memory_order_release);
        published_.notify_one();
    }

    std::unique_ptr<std::uint32_t[]> tokens_;
    std::size_t count_ = 0;
    std::atomic<std::size_t> published_{0};
};

// The zlib stream's header and its one block of fixed codes, of the tokens as they come.
std::vector<std::uint8_t> WriteBlock(Tokens& tokens, std::size_t reserve) {
    const Tables& tables = CodeTables();
    std::vector<std::uint8_t> out{0x78, 0x5e};  // a 32K window, the default level
    out.reserve(reserve);
    BitWriter bits(out);
    bits.Add({1, 1});  // the last block
    bits.Add({1, 2});  // of fixed Huffman codes
    tokens.Drain([&](std::uint32_t t) {
        if (t & Tokens::kMatch) {
            bits.Add(tables.length[t & 511]);
            bits.Add(tables.Distance(static_cast<int>((t & ~Tokens::kMatch) >> 9)));
        } else {
            bits.Add(tables.literal[t]);
        }
    });
    bits.Add(Symbol(256));  // the end of the block
    bits.Pad();
    return out;
}

// Bytes readable past the data DeflatePadded is given: matches are measured a word at a time.
constexpr std::size_t kPadding = 8;
// How far past a position the matcher reads: a longest match, its last word, the next hashes.
constexpr int kReach = kMaxMatch + static_cast<int>(kPadding) + 8;

// Data made in bands side by side, in order: the matcher starts on the first while the others
// are still being made.
class Bands {
public:
    void Add(std::size_t end, std::shared_future<void> made) { bands_.push_back({end, std::move(made)}); }
    // Waits until the bytes before `end` are made; how many are made from the start then.
    std::size_t Until(std::size_t end) {
        while (next_ < bands_.size() && made_ < end) {
            bands_[next_].made.wait();
            made_ = bands_[next_++].end;
        }
        return made_;
    }
    void All() { Until(SIZE_MAX); }
    // The first failure, once all are made.
    void Check() {
        for (auto& band : bands_) band.made.get();
    }

private:
    struct Band {
        std::size_t end;
        std::shared_future<void> made;
    };
    std::vector<Band> bands_;
    std::size_t next_ = 0;
    std::size_t made_ = 0;
};

// DeflateAsStb of `data`, which is followed by kPadding readable bytes; with `bands`, made as
// they say (the padding, with the last).
std::vector<std::uint8_t> DeflatePadded(std::span<const std::uint8_t> data, int quality,
                                        Bands* bands = nullptr) {
    quality = std::max(quality, 5);
    // The checksum reads what the matcher reads, beside it.
    Bands allOfThem;
    if (bands) allOfThem = *bands;
    auto adler = std::async(kBackgroundLaunch, [data, all = std::move(allOfThem)]() mutable {
        all.All();
        return Adler(data);
    });
    const std::uint8_t* in = data.data();
    const int length = static_cast<int>(data.size());
    Buckets buckets(quality);
    Tokens tokens(data.size());
    // Nothing from here to Finish may throw: the writer would wait for the last token forever.
    auto block = std::async(kBackgroundLaunch, WriteBlock, std::ref(tokens), data.size() / 4 + 64);

    int i = 0;
    // Where the bytes made so far end (all of them and past, without bands).
    int made = bands ? static_cast<int>(bands->Until(kReach)) : std::numeric_limits<int>::max();
    while (i < length - 3) {
        if (i + kReach > made) made = static_cast<int>(bands->Until(static_cast<std::size_t>(i) + kReach));
        std::uint32_t h = Hash(in + i);
        // One byte on: the lazy match's search, or the next one after a literal.
        buckets.Prefetch(Hash(in + i + 1));
        // stb takes the newest of the longest matches (of 3 bytes or more): searched newest
        // first, the first of each length is the one, and one of the longest possible ends it.
        int best = 2, from = -1;
        const int limit = std::min(length - i, kMaxMatch);
        const std::uint64_t here = Word(in + i);
        const std::span<const Seen> candidates = buckets.Of(h);
        for (auto p = candidates.rbegin(); p != candidates.rend() && p->position > i - kWindow; ++p) {
            const int d = Common(in, *p, here, in + i, limit);
            // Selects rather than branches: which candidate is longer is anybody's guess.
            const bool longer = d > best;
            best = longer ? d : best;
            from = longer ? p->position : from;
            if (d == limit) break;
        }
        buckets.Add(h, {i, here});
        // Where the search goes on should this match be taken.
        if (from >= 0) buckets.Prefetch(Hash(in + i + best));
        const int next = std::min(length - i - 1, kMaxMatch);
        if (from >= 0 && next > best) {
            // Lazy matching: a longer match one byte on makes this byte a literal.
            const std::uint64_t after = Word(in + i + 1);
            const std::span<const Seen> later = buckets.Of(Hash(in + i + 1));
            for (auto p = later.rbegin(); p != later.rend() && p->position > i - (kWindow - 1); ++p) {
                if (Common(in, *p, after, in + i + 1, next) > best) {
                    from = -1;
                    break;
                }
            }
        }
        if (from >= 0) {
            tokens.Push(Tokens::Match(best, i - from));
            i += best;
        } else {
            tokens.Push(in[i]);
            ++i;
        }
    }
    for (; i < length; ++i) tokens.Push(in[i]);
    tokens.Finish();
    std::vector<std::uint8_t> out = block.get();

    if (out.size() >
        static_cast<std::size_t>(length) + 2 + static_cast<std::size_t>((length + 32766) / 32767) * 5)
        AddStored(out, data);
    Add32(out, adler.get());
    return out;
}

}  // namespace

std::vector<std::uint8_t> DeflateAsStb(std::span<const std::uint8_t> data, int quality) {
    std::vector<std::uint8_t> padded(data.size() + kPadding);
    std::copy(data.begin(), data.end(), padded.begin());
    return DeflatePadded({padded.data(), data.size()}, quality);
}

std::vector<std::uint8_t> PngAsStb(const std::uint8_t* top, std::ptrdiff_t stride, int width, int height) {
    const int bytes = width * 4;
    const std::size_t size = static_cast<std::size_t>(bytes + 1) * height;
    // Every byte is written by the filters, but the padding (by hand: the browser build's
    // library has no make_unique_for_overwrite).
    std::unique_ptr<std::uint8_t[]> filtered(
        new std::uint8_t[size + kPadding]);  // NOLINT(modernize-make-unique)
    std::fill_n(filtered.get() + size, kPadding, std::uint8_t{0});
    // Each row's filter depends on that row and the one above alone: bands side by side, the
    // matcher on the first while the others are filtered.
    const int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    Bands bands;
    for (int b = 0; b < count; ++b) {
        const int from = height * b / count, to = height * (b + 1) / count;
        std::uint8_t* out = filtered.get() + static_cast<std::size_t>(bytes + 1) * from;
        bands.Add(static_cast<std::size_t>(bytes + 1) * to,
                  std::async(kBackgroundLaunch, FilterRows, top, stride, bytes, from, to, out).share());
    }

    std::vector<std::uint8_t> png{137, 80, 78, 71, 13, 10, 26, 10};
    std::vector<std::uint8_t> header;
    Add32(header, static_cast<std::uint32_t>(width));
    Add32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA
    AddChunk(png, "IHDR", header);
    std::vector<std::uint8_t> deflated = DeflatePadded({filtered.get(), size}, kStbPngQuality, &bands);
    bands.Check();
    AddChunk(png, "IDAT", deflated);
    AddChunk(png, "IEND", {});
    return png;
}

}  // namespace engine
