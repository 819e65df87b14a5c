// The bridge to the host's static methods: the host registers the methods it has by class, name and
// signature; the app calls them through here, and every call is recorded whether the host has it or not.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace host {

class Bridge {
public:
    // A host method taking one boolean, as all the app's calls do.
    using Method = std::function<void(bool)>;

    // The process-wide bridge the app's launcher calls and the host fills.
    static Bridge& shared();

    // Makes `method` the handler of (className, name, signature), replacing an earlier one.
    void registerMethod(std::string_view className, std::string_view name, std::string_view signature,
                        Method method);
    // Forgets every registered method (a host that goes away, or a test).
    void clear() { methods_.clear(); }
    // Whether the host has registered that exact method.
    bool has(std::string_view className, std::string_view name, std::string_view signature) const;

    // Looks the method up and calls it with `arg`; a method the host lacks does nothing. Records a "host"
    // event either way and returns whether the method was found.
    bool call(std::string_view className, std::string_view name, std::string_view signature, bool arg);

private:
    static std::string keyOf(std::string_view className, std::string_view name, std::string_view signature);
    std::map<std::string, Method, std::less<>> methods_;
};

}  // namespace host
