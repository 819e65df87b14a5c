// Crossing into records-backup.js (`Module.lumoraBackup`) for downloads and the file picker.
#include "hosts/web/WebFiles.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/host/FileExchange.h"

namespace web {

namespace {
// clang-format off
EM_JS(int, lumora_export_file, (const char* name, const char* text), {
    return Module.lumoraBackup && Module.lumoraBackup.exportFile(UTF8ToString(name), UTF8ToString(text)) ? 1 : 0;
});
EM_JS(void, lumora_pick_file, (), { if (Module.lumoraBackup) Module.lumoraBackup.pickFile(); });
// clang-format on
}  // namespace

void installFileExchange() {
    auto& exchange = host::FileExchange::shared();
    exchange.setExporter([](const std::string& name, const std::string& bytes) {
        if (lumora_export_file(name.c_str(), bytes.c_str()) == 0)
            return host::ExportOutcome{false, {}, "the browser did not take the download"};
        return host::ExportOutcome{true, "ダウンロード: " + name, {}};
    });
    exchange.setPicker([] {
        lumora_pick_file();
        return std::string();
    });
}

}  // namespace web

extern "C" {

// A file the page wrote into the module's file system at `path` (picked or dropped, named `name` by the
// learner): read, removed, and handed to the app.
EMSCRIPTEN_KEEPALIVE void lumora_receive_file(const char* path, const char* name) {
    if (path == nullptr)
        return;
    host::IncomingFile file = host::readIncoming(path);
    std::remove(path);
    if (name != nullptr)
        file.name = name;
    host::FileExchange::shared().deliver(std::move(file));
}

}  // extern "C"
