#pragma once
// A short, stable mark of a secret, so that records can show which key was used without
// holding the key itself.
#include <string>
#include <string_view>

namespace services {

// The first four lower-case hex digits of the secret's 32-bit FNV-1a hash; the same on every
// machine and run. Four digits identify a key among the few a project has, and reveal nothing.
std::string Fingerprint(std::string_view secret);

}  // namespace services
