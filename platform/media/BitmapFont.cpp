// The ".fnt" text reader: one record per line, a tag and then key=value pairs (values may be quoted).
#include "platform/media/BitmapFont.h"

#include <charconv>

#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"
#include "platform/media/AssetName.h"
#include "platform/media/ImageCache.h"
#include "platform/media/TextLayout.h"

namespace media {

namespace {

// Turns font text into tables of glyphs, pages and kerning pairs, then answers layout queries from
// them. load() supplies the text and the folder to parse(), which splits each line into a record,
// stores it by its tag and checks at the end that the parts fit together, so the lines may come in
// any order. Page images are fetched only when page() is first asked for them, as describeGlyph()
// does. Metrics stay in whole pixels and are divided by the content scale on the way out; the size
// argument is ignored.
constexpr int kMaxPages = 256;

// The views point into the text being parsed, so a record must not outlive it. When a key is
// repeated, value() returns the first one.
struct Record {
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> fields;
    // The value of `key`, or an empty view when absent.
    std::string_view value(std::string_view key) const {
        for (const auto& [k, v] : fields)
            if (k == key)
                return v;
        return {};
    }
};

// The line "char id=65 x=3" gives the tag "char" and the fields id=65 and x=3. A word without '='
// becomes a key with an empty value, and a blank line gives an empty tag, which parse() skips.
Record splitRecord(std::string_view line) {
    Record r;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
    };
    skipBlanks();
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        ++i;
    r.tag = line.substr(start, i - start);
    // Each round consumes at least one character, even for a stray '=', which yields an empty key,
    // so the loop ends on any input.
    while (true) {
        skipBlanks();
        if (i >= line.size())
            break;
        std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t')
            ++i;
        std::string_view key = line.substr(keyStart, i - keyStart);
        std::string_view value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                std::size_t close = line.find('"', i + 1);
                // A missing closing quote makes the value run to the end of the line. The index
                // then lands one past the end, which is why the loop tests with >= and not ==.
                if (close == std::string_view::npos)
                    close = line.size();
                value = line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                std::size_t valueStart = i;
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                    ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        r.fields.emplace_back(key, value);
    }
    return r;
}

// Reads the integer `key` of `r` into `out`; false when it is absent or not a number.
bool readInt(const Record& r, std::string_view key, int& out) {
    std::string_view v = r.value(key);
    if (v.empty())
        return false;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The number must fill the whole value: "12px" and "1.5" are refused, and so is a number too
    // large for an int.
    return ec == std::errc() && end == v.data() + v.size();
}

// The left character takes the high 32 bits, so the order of a pair matters: for 'A' (65) and 'V'
// (86) the key is 65 * 2^32 + 86, and the pair "VA" gets a different one.
std::uint64_t kernKey(char32_t a, char32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

}  // namespace

// The font is filled in place but handed out only after the last check; on failure the half-built
// object is released. Names are copied out of the text, so it may go away afterwards. A later line
// for the same page, glyph or kerning pair replaces the earlier one.
std::shared_ptr<BitmapFont> BitmapFont::parse(std::string_view text, std::string name,
                                              std::string_view folder) {
    auto font = std::make_shared<BitmapFont>();
    font->name_ = std::move(name);
    auto fail = [&](int lineNo, const std::string& why) -> std::shared_ptr<BitmapFont> {
        host::log(host::LogLevel::Error, "media",
                  "bad bitmap font " + font->name_ + " line " + std::to_string(lineNo) + ": " + why);
        return nullptr;
    };
    bool haveCommon = false;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        // A last line without a newline ends at the end of the text; the position then passes the
        // end and stops the loop.
        if (nl == std::string_view::npos)
            nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        Record r = splitRecord(line);
        if (r.tag == "common") {
            if (!readInt(r, "lineHeight", font->lineHeight_) || !readInt(r, "base", font->base_) ||
                font->lineHeight_ <= 0)
                return fail(lineNo, "common needs a positive lineHeight and a base");
            haveCommon = true;
        } else if (r.tag == "page") {
            int id = 0;
            std::string_view file = r.value("file");
            if (!readInt(r, "id", id) || id < 0 || id >= kMaxPages || file.empty())
                return fail(lineNo, "page needs an id below 256 and a file");
            // Pages may be declared out of order: id 2 coming first makes three slots, and 0 and 1
            // stay empty until their own lines fill them. The limit on the id bounds how far one
            // line can grow the list.
            if (static_cast<std::size_t>(id) >= font->pageNames_.size())
                font->pageNames_.resize(id + 1);
            font->pageNames_[id] =
                folder.empty() ? std::string(file) : std::string(folder) + "/" + std::string(file);
        } else if (r.tag == "char") {
            int id = 0;
            Glyph g;
            if (!readInt(r, "id", id) || id < 0 || id > 0x10FFFF || !readInt(r, "x", g.x) ||
                !readInt(r, "y", g.y) || !readInt(r, "width", g.width) || !readInt(r, "height", g.height) ||
                !readInt(r, "xadvance", g.xadvance) || g.width < 0 || g.height < 0)
                return fail(lineNo, "char needs numeric id, x, y, width, height and xadvance");
            // These three are optional, so the results are ignored; an absent key leaves the
            // glyph's default of 0.
            readInt(r, "xoffset", g.xoffset);
            readInt(r, "yoffset", g.yoffset);
            readInt(r, "page", g.page);
            font->glyphs_[static_cast<char32_t>(id)] = g;
        } else if (r.tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!readInt(r, "first", first) || !readInt(r, "second", second) || !readInt(r, "amount", amount))
                return fail(lineNo, "kerning needs numeric first, second and amount");
            font->kerning_[kernKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] = amount;
        }
    }
    if (!haveCommon)
        return fail(lineNo, "no common line");
    if (font->glyphs_.empty())
        return fail(lineNo, "no glyphs");
    // This has to wait until all lines are read, since a page line may follow the glyphs that use
    // it. An empty slot is a gap in the page ids and counts as undeclared. The line number
    // reported here is that of the last line.
    for (const auto& [cp, g] : font->glyphs_)
        if (g.page < 0 || static_cast<std::size_t>(g.page) >= font->pageNames_.size() ||
            font->pageNames_[g.page].empty())
            return fail(lineNo, "a glyph names page " + std::to_string(g.page) + ", which is not declared");
    // Kept the same length as the page names, because page() checks an id against one list and
    // then indexes all three.
    font->pages_.resize(font->pageNames_.size());
    font->pageLooked_.resize(font->pageNames_.size());
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::load(std::string_view name) {
    const files::FileUtils& fs = files::FileUtils::shared();
    std::string text = fs.readText(name);
    // A font file that exists but has no content ends here too.
    if (text.empty()) {
        host::log(host::LogLevel::Warn, "media", "bitmap font not found: " + std::string(name));
        return nullptr;
    }
    // Pages sit beside the font file, wherever the search folders found it.
    std::string folder = AssetName::folderOf(name);
    return parse(text, std::string(name), folder);
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t cp) const {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

const Image* BitmapFont::page(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= pages_.size())
        return nullptr;
    if (!pageLooked_[id]) {
        // Marked before the lookup and whatever its result, so a missing image is asked for only
        // once. The font keeps a share of the image, so the returned pointer holds as long as the
        // font does.
        pageLooked_[id] = true;
        pages_[id] = ImageCache::shared().get(pageNames_[id]);
    }
    return pages_[id].get();
}

float BitmapFont::advance(char32_t cp, float) const {
    const Glyph* g = glyph(cp);
    // A character the font lacks takes no room.
    return g ? static_cast<float>(g->xadvance) / Image::kContentScale : 0.0f;
}

float BitmapFont::kerning(char32_t left, char32_t right, float) const {
    auto it = kerning_.find(kernKey(left, right));
    return it == kerning_.end() ? 0.0f : static_cast<float>(it->second) / Image::kContentScale;
}

float BitmapFont::ascent(float) const {
    return static_cast<float>(base_) / Image::kContentScale;
}

float BitmapFont::lineHeight(float) const {
    return static_cast<float>(lineHeight_) / Image::kContentScale;
}

void BitmapFont::describeGlyph(char32_t cp, float, PlacedGlyph& out) const {
    // For a character the font lacks, `out` is left untouched.
    const Glyph* g = glyph(cp);
    if (!g)
        return;
    constexpr float k = Image::kContentScale;
    // A box that is not wholly on its page (the file is damaged) names texels the page does not have: the
    // glyph keeps its place and draws nothing.
    const Image* p = page(g->page);
    // The width is compared with the room left of the page instead of adding it to x, because a
    // sum of two large numbers from the file could overflow. On a page 128 wide, x 100 and width
    // 30 fail, since 30 > 28.
    const bool onPage = p && g->x >= 0 && g->y >= 0 && g->width <= p->pixelWidth() - g->x &&
                        g->height <= p->pixelHeight() - g->y;
    out.page = onPage ? p : nullptr;
    out.sourceX = static_cast<float>(g->x);
    out.sourceY = static_cast<float>(g->y);
    out.sourceW = static_cast<float>(g->width);
    out.sourceH = static_cast<float>(g->height);
    // The box relative to the pen on the baseline; the line's top is `base` above the baseline.
    out.boxX = static_cast<float>(g->xoffset) / k;
    out.boxW = static_cast<float>(g->width) / k;
    out.boxH = static_cast<float>(g->height) / k;
    // This is the bottom edge, measured upwards from the baseline. With base 30, yoffset 5 and
    // height 20 it lies 5 pixels above; with yoffset 12 and height 24 it is -6, below the
    // baseline.
    out.boxY = static_cast<float>(base_ - g->yoffset - g->height) / k;
}

}  // namespace media
