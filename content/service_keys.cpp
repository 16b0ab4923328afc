/*
 * Settles each setting from its environment variable first and from the JSON file second, so a set
 * variable wins even over a wrongly typed entry. An absent file is tolerated as long as the
 * variables fill the gap; a file that fails to read in another way still throws.
 */
#include "content/service_keys.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "content/content_dir.h"
#include "content/json_file.h"
#include "engine/core/regular_file.h"

namespace content {

namespace {

std::string Pick(const nlohmann::json& file, const std::string& path, const char* key, const char* variable) {
    if (const char* v = std::getenv(variable); v && *v) return v;
    auto it = file.find(key);
    if (it == file.end() || !it->is_string() || it->get<std::string>().empty())
        throw std::runtime_error(path + ": '" + key + "' is missing or not a text (or set " + variable + ")");
    return it->get<std::string>();
}

}  // namespace

ServiceKeys ServiceKeys::Load(const std::string& path) {
    // Starts as an empty object so that Pick can still search it, and name the key, when there is
    // no file.
    nlohmann::json file = nlohmann::json::object();
    try {
        file = ReadJsonObject(path);
    } catch (const engine::FileReadError& e) {
        if (!e.Missing()) throw;  // without the file, the environment says it all
    }
    return {Pick(file, path, "attribution_api_key", "CARPET_ATTRIBUTION_API_KEY"),
            Pick(file, path, "ad_app_key", "CARPET_AD_APP_KEY"),
            Pick(file, path, "privacy_policy_url", "CARPET_PRIVACY_POLICY_URL")};
}

const ServiceKeys& ServiceKeys::Get() {
    // If Load throws, the static stays uninitialised and the next call tries again.
    static const ServiceKeys keys = Load((ContentDir() / "services.json").string());
    return keys;
}

}  // namespace content
