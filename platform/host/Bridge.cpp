// Registry and dispatch of host methods, keyed by class, name and signature together.
#include "platform/host/Bridge.h"

#include "platform/host/Recorder.h"

namespace host {

Bridge& Bridge::shared() {
    static Bridge bridge;
    return bridge;
}

std::string Bridge::keyOf(std::string_view className, std::string_view name, std::string_view signature) {
    // The unit separator cannot occur in a class name, a method name or a signature.
    std::string key;
    key.reserve(className.size() + name.size() + signature.size() + 2);
    key.append(className).append(1, '\x1f').append(name).append(1, '\x1f').append(signature);
    return key;
}

void Bridge::registerMethod(std::string_view className, std::string_view name, std::string_view signature,
                            Method method) {
    methods_[keyOf(className, name, signature)] = std::move(method);
}

bool Bridge::has(std::string_view className, std::string_view name, std::string_view signature) const {
    return methods_.find(keyOf(className, name, signature)) != methods_.end();
}

bool Bridge::call(std::string_view className, std::string_view name, std::string_view signature, bool arg) {
    auto it = methods_.find(keyOf(className, name, signature));
    bool found = it != methods_.end() && it->second;
    Recorder::shared().record("host", {{"method", std::string(name)},
                                       {"signature", std::string(signature)},
                                       {"arg", arg},
                                       {"found", found}});
    if (found) {
        // A copy, so that a handler may register or clear methods while it runs.
        Method method = it->second;
        method(arg);
    }
    return found;
}

}  // namespace host
