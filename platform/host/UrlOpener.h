// Opening an address in the device's browser or store: the app asks here, the host installs the opener.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace host {

class UrlOpener {
public:
    // Receives an address that passed isSafe(); it must never hand it to a shell.
    using Opener = std::function<void(const std::string& url)>;

    // The process-wide opener the app's screens call.
    static UrlOpener& shared();

    // Installs the host's opener (none: addresses are only recorded).
    void setOpener(Opener opener) { opener_ = std::move(opener); }

    // Records a "url" event, then hands the address to the opener when it is safe to pass on; an unsafe one
    // is logged and dropped. Returns whether it was handed on.
    bool open(std::string_view url);

    // An address with a scheme ("letter *(letter / digit / + - .)" then ":") and no control characters or
    // spaces, so that no program can take it for an option or split it.
    static bool isSafe(std::string_view url);

private:
    Opener opener_;
};

}  // namespace host
