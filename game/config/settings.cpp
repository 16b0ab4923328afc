#include "game/config/settings.h"

#include <ctime>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/reference_screen.h"
#include "game/config/settings_keys.h"
#include "game/config/shop_item_type.h"
#include "game/config/timestamp.h"
#include "game/config/value_text.h"

namespace Tarnwick::Utils::Config {
namespace {

std::string TypeMessage(const char* pattern, const std::string& name) {
    std::string message(pattern);
    message.replace(message.find("{0}"), 3, name);
    return message;
}

// Local date (and time) texts for the date-valued defaults; nothing parses them back, so they
// follow the process locale.
std::string LocalTimeText(const char* format) {
    const auto seconds = static_cast<std::time_t>(engine::WallClock::NowMillis() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buf[128];
    const std::size_t n = std::strftime(buf, sizeof buf, format, &local);
    return {buf, n};
}

// The player's level is the carpet they are on counted from 1, as the HUD shows it ("LEVEL 1"
// on carpet 0). It is not saved but follows "player_carpet" at every change, the saved value's
// included, so an older save without it and the carpet it reached can never disagree.
void KeepLevelWithCarpet(ConVarInteger& carpet, ConVarInteger& level) {
    carpet.OnValueChange.Subscribe([&level](ConVar&, const ConVarValue&, const ConVarValue& newValue) {
        const std::int32_t reached = std::get<std::int32_t>(newValue);
        level.setValue(reached == std::numeric_limits<std::int32_t>::max() ? reached : reached + 1);
    });
}

}  // namespace

Settings& Settings::Instance() {
    // Never destroyed: variables and the remote object must not outlive the services they
    // talk to at process exit.
    static auto* instance = new Settings();
    return *instance;
}

void Settings::ResetForTests() {
    Settings& settings = Instance();
    settings.convars.reset();  // variables first: the remote one unsubscribes from the object
    settings.remoteConfigInit.reset();
}

ConVar& Settings::getConVar(const std::string& name) {
    if (convars) {
        auto it = convars->byName.find(name);
        if (it != convars->byName.end()) return *it->second;
    }
    throw std::invalid_argument("Not found ConVar : " + name);
}

void Settings::setValue(const std::string& name, const ConVarValue& value) {
    getConVar(name).setValue(value);
}

std::int32_t Settings::getInt(const std::string& name) {
    ConVar& cv = getConVar(name);
    if (auto* typed = dynamic_cast<ConVarInteger*>(&cv)) return typed->getInt();
    throw std::invalid_argument(TypeMessage("ConVar {0} isn't type Integer", name));
}

float Settings::getFloat(const std::string& name) {
    ConVar& cv = getConVar(name);
    if (auto* typed = dynamic_cast<ConVarFloat*>(&cv)) return typed->getFloat();
    throw std::invalid_argument(TypeMessage("ConVar {0} isn't type Float", name));
}

bool Settings::getBool(const std::string& name) {
    ConVar& cv = getConVar(name);
    if (auto* typed = dynamic_cast<ConVarBool*>(&cv)) return typed->getBool();
    if (dynamic_cast<ConVarBoolRemote*>(&cv)) return std::get<bool>(cv.getValue());
    throw std::invalid_argument(TypeMessage("ConVar {0} isn't type bool", name));
}

std::string Settings::getString(const std::string& name) {
    ConVar& cv = getConVar(name);
    if (dynamic_cast<ConVarString*>(&cv)) return std::get<std::string>(cv.getValue());
    throw std::invalid_argument(TypeMessage("ConVar {0} isn't type String", name));
}

RemoteConfigInit& Settings::getRemoteConfig() {
    if (!remoteConfigInit) throw std::logic_error("Settings: LoadDefaults has not run yet");
    return *remoteConfigInit;
}

void Settings::IncrementConVar(const std::string& name) {
    ConVar& cv = getConVar(name);
    // Integers hold at their largest value: every incremented variable is a counter (levels,
    // carpets, clicks), and wrapping would make it negative.
    if (dynamic_cast<ConVarInteger*>(&cv)) {
        const std::int32_t current = getInt(name);
        setValue(name, current == std::numeric_limits<std::int32_t>::max() ? current : current + 1);
    } else if (dynamic_cast<ConVarFloat*>(&cv)) {
        setValue(name, getFloat(name) + 1.0f);
    } else if (dynamic_cast<ConVarLong*>(&cv)) {
        const auto current = std::get<std::int64_t>(cv.getValue());
        setValue(name, current == std::numeric_limits<std::int64_t>::max() ? current : current + 1);
    }
}

void Settings::AddNewConVar(std::unique_ptr<ConVar> convar) {
    const std::string& name = convar->getName();
    if (convars->byName.contains(name)) throw std::logic_error("ConVar registered twice: " + name);
    convars->byName.emplace(name, convar.get());
    convars->ordered.push_back(std::move(convar));
}

void Settings::LoadDefaults() {
    // Variables go first: a remote variable unsubscribes from the object it was attached to.
    if (convars) {
        convars->byName.clear();
        convars->ordered.clear();
    } else {
        convars = std::make_unique<ConVarMap>();
    }
    remoteConfigInit.reset();
    // Before any variable: the remote variable of row 33 consults it while it is constructed.
    remoteConfigInit = std::make_unique<RemoteConfigInit>();

    const std::int32_t now = Timestamp::time();
    const std::string shortDate = LocalTimeText("%x");
    // (name, default, isPrestige, canBeSaved), in table order.
    AddNewConVar(std::make_unique<ConVarInteger>(Keys::kGoldMultiplierTime, 0, false, true));
    AddNewConVar(std::make_unique<ConVarString>("first_open", LocalTimeText("%x %X"), true, true));
    AddNewConVar(
        std::make_unique<ConVarString>(Keys::kLastVersion, engine::Application::Version(), true, true));
    AddNewConVar(std::make_unique<ConVarInteger>(Keys::kOpenAppCount, 0, false, true));
    AddNewConVar(std::make_unique<ConVarBool>(Keys::kAcceptedPrivacy, false, true, true));
    AddNewConVar(std::make_unique<ConVarBool>("dailyreward_taken", false, true, false));
    AddNewConVar(std::make_unique<ConVarInteger>("dailyreward_dayinrow", 0, true, true));
    AddNewConVar(std::make_unique<ConVarString>("dailyreward_lasttaken", shortDate, true, true));
    AddNewConVar(std::make_unique<ConVarInteger>(Keys::kOfflineIncome, now, true, true));
    AddNewConVar(std::make_unique<ConVarInteger>("gift_box", 0, false, true));
    AddNewConVar(std::make_unique<ConVarBool>(Keys::kVibrationEnabled, true, true, true));
    AddNewConVar(std::make_unique<ConVarBool>(Keys::kSoundEnabled, true, true, true));
    AddNewConVar(std::make_unique<ConVarBool>(Keys::kMusicEnabled, true, true, true));
    AddNewConVar(std::make_unique<ConVarBool>(Keys::kNotificationsEnabled, true, true, true));
    AddNewConVar(
        std::make_unique<ConVarInteger>("screen_width", engine::kReferenceScreenWidth, false, false));
    AddNewConVar(
        std::make_unique<ConVarInteger>("screen_height", engine::kReferenceScreenHeight, false, false));
    AddNewConVar(std::make_unique<ConVarBool>("close_offline", false, false, false));
    AddNewConVar(std::make_unique<ConVarInteger>(Keys::kTimeFromLastAd, now, false, false));
    AddNewConVar(std::make_unique<ConVarInteger>(Keys::kSkipedAds, 0, false, false));
    AddNewConVar(std::make_unique<ConVarInteger>("skips_to_ad", 5, false, false));
    AddNewConVar(std::make_unique<ConVarFloat>(Keys::kPlayerCash, 100.0f, false, true));
    AddNewConVar(std::make_unique<ConVarInteger>(Keys::kPlayerCarpet, 0, false, true));
    AddNewConVar(std::make_unique<ConVarFloat>(Keys::kPlayerGold, 50.0f, false, true));
    AddNewConVar(std::make_unique<ConVarInteger>("watched_ads", 0, false, true));
    AddNewConVar(std::make_unique<ConVarFloat>(Keys::kTotalSpend, 0.0f, true, true));
    AddNewConVar(std::make_unique<ConVarFloat>(Keys::kTotalCash, 0.0f, true, true));
    AddNewConVar(std::make_unique<ConVarFloat>(Keys::kTotalSpendGold, 0.0f, true, true));
    AddNewConVar(std::make_unique<ConVarInteger>("total_click", 0, true, true));
    AddNewConVar(std::make_unique<ConVarInteger>("rate_app_stars", 0, true, true));
    AddNewConVar(std::make_unique<ConVarString>("rate_app_date", shortDate, true, true));
    AddNewConVar(std::make_unique<ConVarBool>("rate_app_completed", false, true, true));
    AddNewConVar(std::make_unique<ConVarInteger>(Keys::kCarpetInThisRun, 0, false, false));
    // Consults getRemoteConfig() while it is constructed (the object made above).
    AddNewConVar(std::make_unique<ConVarBoolRemote>("interstitial", false, false, false));
    AddNewConVar(std::make_unique<ConVarBool>("stage3_alt", false, false, false));
    AddNewConVar(std::make_unique<ConVarBool>(Keys::kStage3Blk, false, false, false));
    AddNewConVar(std::make_unique<ConVarBool>(Keys::kStage3Tut, false, true, true));
    for (ShopItemType type : kShopItemTypes)
        AddNewConVar(std::make_unique<ConVarString>(ShopSelectionKey(type), "", false, true));
    AddNewConVar(std::make_unique<ConVarInteger>("shadow_quality", -1, false, true));  // -1: not chosen yet
    AddNewConVar(std::make_unique<ConVarBool>(Keys::kDirtHintsEnabled, true, true, true));
    auto level = std::make_unique<ConVarInteger>(Keys::kPlayerLvl, 1, false, false);
    // First of the carpet's subscribers: whoever hears of a new carpet finds the level there.
    KeepLevelWithCarpet(dynamic_cast<ConVarInteger&>(getConVar(Keys::kPlayerCarpet)), *level);
    AddNewConVar(std::move(level));
}

SettingsStore& Settings::Store() {
    if (!store) throw std::logic_error("Settings: no settings store connected");
    return store();
}

void Settings::LoadSave() {
    SettingsStore& saved = Store();
    const auto rows = saved.GetConVars();  // a store error leaves here, aborting start-up
    for (const auto& [name, text] : rows) {
        // Rows of variables this build does not know stay in the file, quietly.
        if (!convars || !convars->byName.contains(name)) continue;
        try {
            setValue(name, ConVarValue(text));
        } catch (const std::exception& e) {
            // The variable keeps its value. The value text stays out of the line.
            engine::Log::Error(saved.StoreName() + ": saved value of " + name + " skipped: " + e.what());
        }
    }
}

void Settings::DumpConVars() {
    std::vector<const ConVar*> saveable;
    for (const ConVar* cv : RegisteredConVars())
        if (cv->CanBeSaved()) saveable.push_back(cv);
    SaveCVars(saveable);
}

void Settings::SaveCVars(const std::vector<const ConVar*>& list) {
    Store().WriteConVars(list);
}

std::optional<std::string> Settings::UnreadableSavedValue(const std::string& name,
                                                          const std::string& text) const {
    if (!convars) return std::nullopt;
    const auto it = convars->byName.find(name);
    if (it == convars->byName.end()) return std::nullopt;
    const ConVar* cv = it->second;
    try {
        if (dynamic_cast<const ConVarBool*>(cv))
            ParseBool(text);
        else if (dynamic_cast<const ConVarInteger*>(cv))
            ParseInt32(text);
        else if (dynamic_cast<const ConVarLong*>(cv))
            ParseInt64(text);
        else if (dynamic_cast<const ConVarFloat*>(cv))
            ParseFloat(text);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

std::vector<const ConVar*> Settings::RegisteredConVars() const {
    std::vector<const ConVar*> all;
    if (!convars) return all;
    all.reserve(convars->ordered.size());
    for (const auto& cv : convars->ordered) all.push_back(cv.get());
    return all;
}

}  // namespace Tarnwick::Utils::Config
