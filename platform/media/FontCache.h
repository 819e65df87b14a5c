// The process-wide table of loaded fonts: TrueType files by asset name, the system font (every system
// font name maps to the one bundled face), and bitmap fonts; and the phrase model every label's Japanese
// line breaks use. Each file is read and parsed once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/media/BitmapFont.h"
#include "platform/media/Font.h"
#include "platform/media/PhraseModel.h"

namespace media {

class FontCache {
public:
    // The asset that stands for every system font name.
    static constexpr std::string_view kSystemFontAsset = "fonts/system.otf";

    // The cache the engine and the renderer share.
    static FontCache& shared();

    // The font file `name` ("arial.ttf", "fonts/arial.ttf"), found through the search folders or under
    // "fonts/"; null (logged once) when missing or unreadable.
    std::shared_ptr<const Font> fontFile(std::string_view name);
    // The face drawn for the system font `name` (any name, including "").
    std::shared_ptr<const Font> systemFont(std::string_view name);
    // The bitmap font `name`; null (logged once) when missing or malformed.
    std::shared_ptr<const BitmapFont> bitmapFont(std::string_view name);
    // The Japanese phrase model (PhraseModel::kAsset); null, logged once, when it is missing or malformed:
    // lines then break by the punctuation rules alone.
    std::shared_ptr<const PhraseModel> phraseModel();
    // Forgets every font and the model (for a new asset root, and for tests).
    void clear();

private:
    std::map<std::string, std::shared_ptr<const Font>, std::less<>> fonts_;
    std::map<std::string, std::shared_ptr<const BitmapFont>, std::less<>> bitmapFonts_;
    std::shared_ptr<const PhraseModel> phrases_;
    bool phrasesRead_ = false;
};

}  // namespace media
