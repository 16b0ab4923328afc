#pragma once
// Keys and addresses the outside services need. They are settings, not code: read from
// content/services.json, each overridable by an environment variable, and never logged.
//   attribution_api_key  CARPET_ATTRIBUTION_API_KEY
//   ad_app_key           CARPET_AD_APP_KEY
//   privacy_policy_url   CARPET_PRIVACY_POLICY_URL
// A missing or malformed file, or a missing key without its variable, throws a one-line error
// naming the file and the key (the value itself never appears in a message).
#include <string>

namespace content {

struct ServiceKeys {
    std::string attributionApiKey;
    std::string adAppKey;
    std::string privacyPolicyUrl;

    // Loaded once per process from the content folder (CARPET_CONTENT_DIR, else the source tree's).
    static const ServiceKeys& Get();
    static ServiceKeys Load(const std::string& path);
};

}  // namespace content
