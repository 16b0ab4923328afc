#pragma once
// The install-attribution SDK: the game obtains the SDK's instance with its API key and tells
// it to connect, during the first application starts. Nothing comes back to the game.
//
// Rules every implementation keeps:
// - GetInstance with an empty key is a programmer error: std::invalid_argument. The same key
//   gives the same instance for the life of the process.
// - Connect returns at once; the connection is made later on the main thread. Connecting again
//   while connected or connecting is harmless: the SDK keeps one session.
// - Network problems are the SDK's own and never reach the game.
// - The key is a secret: it is never logged, shown or written down, only its fingerprint.
//
// The local stand-in appends to services/attribution.jsonl:
//   {"kind":"instance","key":"3f9a",...}   the instance was obtained (key = fingerprint)
//   {"kind":"connect","key":"3f9a",...}    Connect was called
//   {"kind":"connected","key":"3f9a",...}  the session started, on the next frame
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "services/service_slot.h"

namespace services {

class AttributionInstance {
public:
    virtual ~AttributionInstance() = default;
    virtual void Connect() = 0;
};

class Attribution : public ServiceSlot<Attribution> {
public:
    virtual ~Attribution() = default;

    virtual AttributionInstance& GetInstance(const std::string& apiKey) = 0;
};

// Records into services/attribution.jsonl what the game asks for.
class LocalAttribution : public Attribution {
public:
    AttributionInstance& GetInstance(const std::string& apiKey) override;

private:
    // Keyed by the key's full hash, so that the key itself is not kept either.
    std::map<std::size_t, std::shared_ptr<AttributionInstance>> instances_;
};

// The local stand-in: LocalAttribution.
template <>
std::shared_ptr<Attribution> ServiceSlot<Attribution>::MakeLocal();

}  // namespace services
