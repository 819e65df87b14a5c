// The `lumora` program: one binary for the desktop window (the default), the scripted headless host and the
// question-file checker.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/NativeEntry.h"
#include "content/QuestionChecker.h"
#include "hosts/headless/Headless.h"
#include "platform/engine/Application.h"
#ifdef LUMORA_HAVE_DESKTOP
#include "hosts/desktop/Desktop.h"
#endif

int main(int argc, char** argv) {
    // Every host starts the app through the entry the engine holds, as a host activity loads its library.
    engine::setAppEntry(&lumoraNativeInit);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check-questions") == 0) {
            std::vector<std::string> rest;
            for (int j = 1; j < argc; ++j) {
                if (j != i)
                    rest.emplace_back(argv[j]);
            }
            return checkQuestionsMain(rest, LUMORA_DEFAULT_ASSETS);
        }
        if (std::strcmp(argv[i], "--headless") == 0)
            return headless::run(argc, argv);
    }
#ifdef LUMORA_HAVE_DESKTOP
    return desktop::run(argc, argv);
#else
    std::fprintf(stderr, "lumora: this build has no desktop window; use --headless\n");
    return 2;
#endif
}
