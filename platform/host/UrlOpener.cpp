// Records every address the app opens and passes the safe ones to the host's opener.
#include "platform/host/UrlOpener.h"

#include "platform/host/Log.h"
#include "platform/host/Recorder.h"

namespace host {

// Records every address before checking it, so the event list also holds the refused ones. Only an
// address that passes the check reaches the installed callback.
UrlOpener& UrlOpener::shared() {
    static UrlOpener opener;
    return opener;
}

bool UrlOpener::isSafe(std::string_view url) {
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t colon = url.find(':');
    // The scheme must start with a letter, so "-x:y" and ":x" both fail. An empty view has no
    // colon and returns before url[0] is read.
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0])) {
        return false;
    }
    for (std::size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

bool UrlOpener::open(std::string_view url) {
    Recorder::shared().record("url", {{"url", std::string(url)}});
    if (!isSafe(url)) {
        log(LogLevel::Warn, "url", "refused to open an address without a scheme or with control characters");
        return false;
    }
    if (opener_) {
        opener_(std::string(url));
    }
    return true;
}

}  // namespace host
