#include "engine/core/frame_times.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// The rank (from 0) of the 99th percentile among `count` values: the smallest value that at
// least 99 % of them do not exceed.
std::size_t Rank99(std::uint64_t count) {
    return static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(count))) - 1;
}
}  // namespace

void FrameTimes::Add(float workSeconds, float frameSeconds) {
    const float work = std::max(workSeconds, 0.f);
    recent_.push_back({work, std::max(frameSeconds, 0.f)});
    recentSeconds_ += recent_.back().seconds;
    while (recent_.size() > 1 && recentSeconds_ - recent_.front().seconds >= kWindowSeconds) {
        recentSeconds_ -= recent_.front().seconds;
        recent_.pop_front();
    }
    const auto bucket = static_cast<std::size_t>(std::min(work, kRunLongest) / kRunResolution);
    ++run_[std::min(bucket, run_.size() - 1)];
    ++framesAdded_;
}

float FrameTimes::Percentile99() const {
    if (recent_.empty()) return 0;
    std::vector<float> work;
    work.reserve(recent_.size());
    for (const Frame& f : recent_) work.push_back(f.work);
    const auto at = work.begin() + static_cast<std::ptrdiff_t>(Rank99(work.size()));
    std::nth_element(work.begin(), at, work.end());
    return *at;
}

float FrameTimes::RunPercentile99() const {
    if (framesAdded_ == 0) return 0;
    const std::uint64_t rank = Rank99(framesAdded_);
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < run_.size(); ++i) {
        seen += run_[i];
        // The bucket's upper edge: the percentile is at most this.
        if (seen > rank) return static_cast<float>(i + 1) * kRunResolution;
    }
    return kRunLongest;
}

}  // namespace engine
