// Fuzz target: every line of the input parsed as a driver command; what parses is within what a run holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "hosts/headless/Command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const auto parsed = headless::parseCommand(text.substr(start, end - start));
        if (const auto* c = std::get_if<headless::Command>(&parsed)) {
            if (c->framesRun() < 0 || c->framesRun() > headless::kMaxRunFrames)
                std::abort();
            if (c->kind == headless::Command::Kind::TapMatch && !c->selector)
                std::abort();
        } else if (std::get<headless::CommandError>(parsed).message.empty()) {
            std::abort();
        }
        start = end + 1;
    }
    return 0;
}
