#pragma once
// Assets loaded by name, as a resource folder serves them: content registers how an asset of a
// kind is made, code loads it by kind and name. Every Load makes the asset anew, so whoever
// shares one asset among many users keeps the one it loaded. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

class Resources {
public:
    // Makes `make` the way to load the asset of kind T named `name`, replacing an earlier one.
    template <class T>
    static void Register(const std::string& name, std::function<std::shared_ptr<T>()> make) {
        Loaders()[{std::type_index(typeid(T)), name}] = [make = std::move(make)]() -> std::shared_ptr<void> {
            return make();
        };
    }

    // The asset of kind T named `name`, freshly made; null when none of that kind and name is
    // registered.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        const auto it = Loaders().find({std::type_index(typeid(T)), name});
        return it == Loaders().end() ? nullptr : std::static_pointer_cast<T>(it->second());
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::function<std::shared_ptr<void>()>>& Loaders() {
        static std::map<Key, std::function<std::shared_ptr<void>()>> loaders;
        return loaders;
    }
};

}  // namespace engine
