// The `lumora` program: one binary for the desktop window (the default), the scripted headless host, the
// question-file checker and the records transfer.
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
#include "hosts/desktop/RecordsTransfer.h"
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
        if (std::strcmp(argv[i], "--import-records") == 0 || std::strcmp(argv[i], "--export-records") == 0) {
#ifdef LUMORA_HAVE_DESKTOP
            return desktop::recordsCommandMain(std::vector<std::string>(argv + 1, argv + argc));
#else
            std::fprintf(stderr, "lumora: this build has no desktop records; use --headless with export-records\n");
            return 2;
#endif
        }
    }
#ifdef LUMORA_HAVE_DESKTOP
    return desktop::run(argc, argv);
#else
    std::fprintf(stderr, "lumora: this build has no desktop window; use --headless\n");
    return 2;
#endif
}
