#pragma once
// How the local ad SDK behaves, from services/ads.json of the data folder, for example
//   {"banner": {"fill": 1, "load_seconds": 1},
//    "interstitial": {"fill": 1, "load_seconds": 1, "show_seconds": 5},
//    "rewarded": {"fill": 1, "load_seconds": 1, "show_seconds": 15, "watch_to_end": 1}}
// fill is the chance that a load finds an ad and watch_to_end the chance that the viewer stays
// to the end of a video (otherwise they close it halfway), both 0..1; load_seconds is how long
// a load takes (0 or more) and show_seconds how long a full-screen ad runs (above 0).
//
// A missing file, format or key keeps its default: every format fills after 1 s and videos are
// watched to the end. A file that cannot be read or parsed, or holds an unknown key or a value
// out of range, is reported in one error line naming the file and what is wrong, and the
// defaults are used whole.
#include <string>

namespace services {

struct AdFormatBehaviour {
    double fill = 1;         // chance 0..1 that a load finds an ad
    double loadSeconds = 1;  // from the load to its callback
    double showSeconds = 5;  // how long a full-screen ad runs (not for banners)
    double watchToEnd = 1;   // chance 0..1 that a video is watched to the end (videos only)
};

struct AdBehaviour {
    AdFormatBehaviour banner;
    AdFormatBehaviour interstitial;
    AdFormatBehaviour rewarded{.showSeconds = 15};

    // Reads services/ads.json of the data folder, as described above.
    static AdBehaviour Read();
    // The same from `text`, whose errors are reported as coming from `source`.
    static AdBehaviour Parse(const std::string& text, const std::string& source);
};

}  // namespace services
