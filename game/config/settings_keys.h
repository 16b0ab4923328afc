#pragma once
// Names of the configuration variables that code outside the registry's table reads or writes,
// so each is spelled once. The registry's table (Settings::LoadDefaults) registers them under
// these names.
namespace Tarnwick::Utils::Config::Keys {

inline constexpr const char* kGoldMultiplierTime = "gold_multiplier_time";
inline constexpr const char* kLastVersion = "last_version";
inline constexpr const char* kOpenAppCount = "open_app_count";
inline constexpr const char* kAcceptedPrivacy = "accepted_privacy";
inline constexpr const char* kOfflineIncome = "offline_income";
inline constexpr const char* kVibrationEnabled = "vibration_enabled";
inline constexpr const char* kSoundEnabled = "sound_enabled";
inline constexpr const char* kMusicEnabled = "music_enabled";
inline constexpr const char* kNotificationsEnabled = "notifications_enabled";
inline constexpr const char* kPlayerCash = "player_cash";
inline constexpr const char* kPlayerCarpet = "player_carpet";
inline constexpr const char* kPlayerGold = "player_gold";
// The player's level: "player_carpet" + 1, kept in step by the registry, not saved.
inline constexpr const char* kPlayerLvl = "player_lvl";
inline constexpr const char* kTotalSpend = "total_spend";
inline constexpr const char* kTotalCash = "total_cash";
inline constexpr const char* kTotalSpendGold = "total_spendgold";
inline constexpr const char* kCarpetInThisRun = "carpet_in_this_run";
// The roller flag ("blk": blocked): true from the start of a square carpet's roller stage until
// the next stage start; the machine then moves one way only. Not saved.
inline constexpr const char* kStage3Blk = "stage3_blk";
// The roller tutorial has been shown (saved: once per installation).
inline constexpr const char* kStage3Tut = "stage3_tut";
inline constexpr const char* kTimeFromLastAd = "time_fromlastad";
inline constexpr const char* kSkipedAds = "skiped_ads";
inline constexpr const char* kInterstitial = "interstitial";
inline constexpr const char* kCloseOffline = "close_offline";
// The rings that show where dirt is left near the end of a stage.
inline constexpr const char* kDirtHintsEnabled = "dirt_hints_enabled";

}  // namespace Tarnwick::Utils::Config::Keys
