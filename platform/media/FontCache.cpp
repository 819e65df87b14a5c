// Font lookups by name with a remembered miss.
#include "platform/media/FontCache.h"

#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"

namespace media {

namespace {

// `name` as given when the search folders find it, otherwise under "fonts/" when it has no folder part.
std::string fontAssetName(std::string_view name) {
    std::string found(name);
    // The name as given wins, so "arial.ttf" becomes "fonts/arial.ttf" only when the first lookup
    // misses, and "a/b.ttf" is never changed. The fallback path isn't checked here; a missing file
    // shows up when the caller reads it.
    if (!files::FileUtils::shared().exists(found) && name.find('/') == std::string_view::npos)
        found = "fonts/" + found;
    return found;
}

}  // namespace

FontCache& FontCache::shared() {
    static FontCache cache;
    return cache;
}

std::shared_ptr<const Font> FontCache::fontFile(std::string_view name) {
    auto it = fonts_.find(name);
    if (it != fonts_.end())
        return it->second;
    std::shared_ptr<const Font> font;
    std::vector<unsigned char> bytes = files::FileUtils::shared().readBytes(fontAssetName(name));
    if (bytes.empty())
        host::log(host::LogLevel::Warn, "media", "font not found: " + std::string(name));
    else
        font = Font::fromBytes(std::string(name), std::move(bytes));
    // A null font is stored as well, so the next request for a missing or malformed file returns
    // at the lookup above without reading or logging again.
    fonts_.emplace(std::string(name), font);
    return font;
}

std::shared_ptr<const Font> FontCache::systemFont(std::string_view) {
    // Every system font name shares the single entry under this asset, and with it the glyph
    // bitmaps the face keeps.
    return fontFile(kSystemFontAsset);
}

std::shared_ptr<const BitmapFont> FontCache::bitmapFont(std::string_view name) {
    auto it = bitmapFonts_.find(name);
    if (it != bitmapFonts_.end())
        return it->second;
    std::shared_ptr<const BitmapFont> font = BitmapFont::load(fontAssetName(name));
    bitmapFonts_.emplace(std::string(name), font);
    return font;
}

std::shared_ptr<const PhraseModel> FontCache::phraseModel() {
    if (phrasesRead_)
        return phrases_;
    // Set before the read so that both failure paths below count as done: later calls return the
    // null phrases_ instead of reading and logging again.
    phrasesRead_ = true;
    const std::string name(PhraseModel::kAsset);
    std::vector<unsigned char> bytes = files::FileUtils::shared().readBytes(name);
    if (bytes.empty()) {
        host::log(host::LogLevel::Warn, "media",
                  "phrase model not found: " + name + "; Japanese lines break by punctuation rules only");
        return nullptr;
    }
    std::string error;
    phrases_ = PhraseModel::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                  error);
    if (!phrases_)
        host::log(host::LogLevel::Warn, "media",
                  "phrase model " + name + " is malformed (" + error +
                      "); Japanese lines break by punctuation rules only");
    return phrases_;
}

void FontCache::clear() {
    fonts_.clear();
    bitmapFonts_.clear();
    phrases_.reset();
    // Must be reset together with the pointer; left true, phraseModel() would return null from
    // then on.
    phrasesRead_ = false;
}

}  // namespace media
