// The fit table: every screen and window of the app, reached as a learner reaches it, on every frame a
// learner holds (phones, tall phones, tablets and the portrait column of a landscape window). On each the
// buttons are wholly inside the visible area, clear of the banner backdrop and at least 44 x 44 points as a
// phone's browser counts them (CSS pixels), with no two touch areas overlapping; every text lies inside the
// plate it is drawn on and clear of every other text; a card's scroll range ends at its content and a card
// that scrolls says so; the wide elements of a screen share the frame's centre line. A second test draws
// each screen and measures every label's text against the pixels behind it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/Keys.h"
#include "content/SaveData.h"
#include "hosts/common/PortraitColumn.h"
#include "platform/engine/Button.h"
#include "platform/engine/Json.h"
#include "platform/engine/Label.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Sprite.h"
#include "platform/render/FrameRenderer.h"
#include "screens/check_mode/DetailScrollLayer.h"
#include "screens/menu/MenuScene.h"
#include "tests/app/AppHarness.h"

namespace {

// A frame of the table: the window's pixel size, and the device pixels per CSS pixel of the device that
// has it. The app is drawn in the window's portrait column, as every host draws it.
struct Frame {
    const char* name;
    int windowWidth, windowHeight;
    float pixelRatio;

    hosts::PixelBox column() const { return hosts::portraitColumn(windowWidth, windowHeight); }
    float width() const { return static_cast<float>(column().width); }
    float height() const { return static_cast<float>(column().height); }
};

// The phones and tablets at their own ratios (each its own column); two landscape windows at 1.
const Frame kFrames[] = {
    {"720x1280", 720, 1280, 2},   {"1080x1920", 1080, 1920, 3}, {"1170x2532", 1170, 2532, 3},
    {"1284x2778", 1284, 2778, 3}, {"1536x2048", 1536, 2048, 2}, {"2048x2732", 2048, 2732, 2},
    {"1280x800", 1280, 800, 1},   {"1920x1080", 1920, 1080, 1},
};

class FitTable;

void PrintTo(const Frame& f, std::ostream* out) {
    *out << f.name;
}

// A screen or window of the table and how a learner reaches it from a fresh start.
struct Screen {
    const char* name;
    std::function<void(FitTable&)> reach;
    // A card whose answer the learner has just asked for: the marked answer must be in view.
    bool revealed = false;
};

void PrintTo(const Screen& s, std::ostream* out) {
    *out << s.name;
}

constexpr float kEps = 0.5f;  // points: rounding of positions and glyph boxes
constexpr float kCssTarget = 44.0f;
constexpr int kCardScrollTag = 1000;  // the check card's and the test question's scroll views

struct Seen {
    engine::Node* node;
    engine::Rect box;   // world box (for a label: the box of its glyphs), cut by the clipping ancestors
    engine::Rect clip;  // the clipping ancestors' window (the visible area without one)
    bool clipped;       // under a clipping ancestor
};

std::string describeRect(const engine::Rect& r) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << "[" << r.minX() << "," << r.minY() << " - " << r.maxX() << "," << r.maxY() << "]";
    return out.str();
}

// "label 'text'", "image btn_check.png", "MenuItem tag 7002": enough to find the element in its screen.
std::string nameOf(const engine::Node& node) {
    engine::Json j = engine::Json::object();
    node.describe(j);
    std::string out = node.typeName();
    if (auto* label = dynamic_cast<const engine::Label*>(&node)) {
        std::string t = label->text();
        if (t.size() > 45)
            t = t.substr(0, 45) + "...";
        out += " '" + t + "'";
    } else if (auto* image = j.find("image"); image != nullptr) {
        out += " " + image->asString();
    }
    if (node.tag() != -1 && node.tag() != 0)
        out += " (tag " + std::to_string(node.tag()) + ")";
    return out;
}

bool isButton(const engine::Node& n) {
    return dynamic_cast<const engine::MenuItem*>(&n) != nullptr ||
           dynamic_cast<const engine::Button*>(&n) != nullptr;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b, float by = kEps) {
    const engine::Rect i = a.intersection(b);
    return i.size.width > by && i.size.height > by;
}

bool inside(const engine::Rect& in, const engine::Rect& out) {
    return in.minX() >= out.minX() - kEps && in.maxX() <= out.maxX() + kEps &&
           in.minY() >= out.minY() - kEps && in.maxY() <= out.maxY() + kEps;
}

// The box of a label's glyphs in world space (its fixed box may be larger than its text).
engine::Rect glyphBox(const engine::Label& label) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& line : label.layout().lines()) {
        for (const auto& g : line.glyphs) {
            if (g.codepoint == U' ' || g.codepoint == U'\u3000')
                continue;
            // Across, the pen's advance: a bitmap glyph's box takes in its outline's overhang, which the
            // next glyph's may cover by design.
            const float gx0 = g.x;
            const float gx1 = g.x + g.advance;
            const float gy0 = g.boxH > 0 ? g.boxY : g.y - 0.12f * g.size;
            const float gy1 = g.boxH > 0 ? g.boxY + g.boxH : g.y + 0.88f * g.size;
            x0 = std::min(x0, gx0);
            x1 = std::max(x1, gx1);
            y0 = std::min(y0, gy0);
            y1 = std::max(y1, gy1);
        }
    }
    if (x1 < x0)
        return {};
    const engine::Vec2 a = label.convertToWorldSpace({x0, y0});
    const engine::Vec2 b = label.convertToWorldSpace({x1, y1});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

class FitTable : public AppHarness, public ::testing::WithParamInterface<std::tuple<Frame, Screen>> {
public:
    using AppHarness::run;
    static MenuScene* menuScreen() { return screen<MenuScene>(); }
    // The visible pictures and buttons showing `image`.
    static std::vector<engine::Node*> shown(const std::string& image) {
        return findAll([&](engine::Node& n) {
            engine::Json j = engine::Json::object();
            n.describe(j);
            const engine::Json* name = j.find("image");
            return name != nullptr && name->asString() == image;
        });
    }
    const Frame& frameCase() const { return std::get<0>(GetParam()); }
    const Screen& screenCase() const { return std::get<1>(GetParam()); }

    void top() { startToTop(frameCase().width(), frameCase().height()); }
    void menu(bool advice = false) {
        top();
        if (!advice)
            SaveData::saveInt(keys::hideAdvice(1), 1);
        run("tap tag=100\nwait 1");
        ASSERT_NE(screen<MenuScene>(), nullptr);
    }
    void checkCard(int remembered) {
        menu();
        run("tap image=btn_check.png#0\nwait 1");
        for (int i = 0; i < remembered; ++i)
            run("tap tag=101\nwait 1.5");
    }
    void testOpened() {
        menu();
        run("tap image=btn_test.png#2\nwait 1.5");
    }
    // Weak points in subjects 1 to 3 (the last has none): `rows` tested and missed questions.
    void weakPoints(int rows) {
        for (int n = 0; n < rows; ++n)
            SaveData::saveInt(keys::testCount(n % 3 + 1, n / 3 + 1), 1);
    }
    void list() {
        auto found = findAll([](engine::Node& n) {
            auto* sprite = dynamic_cast<engine::Sprite*>(&n);
            return sprite && sprite->imageName().rfind("nigate", 0) == 0;
        });
        ASSERT_FALSE(found.empty());
        const engine::Rect box = found.front()->worldBoundingBox();
        run("tap " + std::to_string(box.center().x) + " " + std::to_string(box.center().y) + "\nwait 1");
    }

protected:
    // "frame 1170x2532, screen menu: " before each fault.
    std::string where() const {
        return std::string("frame ") + frameCase().name + ", screen " + screenCase().name + ": ";
    }

    // Every element drawn now, back to front: visible, not faded out, of some size.
    static std::vector<Seen> seen() {
        std::vector<Seen> out;
        const auto [o, v] =
            std::pair{director().metrics().visibleOrigin(), director().metrics().visibleSize()};
        const engine::Rect area{o, v};
        director().runningScene()->walkVisible([&](engine::Node& n) {
            if (n.displayedOpacity() == 0 || n.typeName() == "ParticleSystem")
                return;
            engine::Rect clip = area;
            bool clipped = false;
            for (const engine::Node* p = n.parent(); p != nullptr; p = p->parent()) {
                if (p->clipsChildren()) {
                    clip = clip.intersection(p->worldBoundingBox());
                    clipped = true;
                }
            }
            engine::Rect box = n.worldBoundingBox();
            if (auto* label = dynamic_cast<engine::Label*>(&n)) {
                if (label->text().empty())
                    return;
                box = glyphBox(*label);
            }
            if (box.size.width <= 0.01f || box.size.height <= 0.01f)
                return;
            if (clipped) {
                if (!overlaps(box, clip, 0))
                    return;
            }
            out.push_back({&n, box, clip, clipped});
        });
        return out;
    }

    static engine::Rect visibleArea() {
        return {director().metrics().visibleOrigin(), director().metrics().visibleSize()};
    }
    // The highest top edge of the banner backdrops shown (the visible area's bottom without one).
    static float backdropTop(const std::vector<Seen>& all) {
        float top = visibleArea().minY();
        for (const auto& s : all) {
            auto* sprite = dynamic_cast<engine::Sprite*>(s.node);
            if (sprite && sprite->imageName() == "images/blackBg.png")
                top = std::max(top, s.box.maxY());
        }
        return top;
    }
    // Points of the world per CSS pixel of this frame's device.
    float pointsPerCss() const {
        return director().metrics().visibleSize().height / frameCase().height() * frameCase().pixelRatio;
    }

    void checkButtons(const std::vector<Seen>& all) {
        const engine::Rect area = visibleArea();
        const float floor = backdropTop(all);
        const float target = kCssTarget * pointsPerCss();
        std::vector<const Seen*> reachable;
        for (const auto& s : all) {
            if (!isButton(*s.node) || !director().isReachable(*s.node))
                continue;
            // A touch guard the size of the screen is no button.
            if (s.box.size.width >= area.size.width - kEps && s.box.size.height >= area.size.height * 0.5f)
                continue;
            reachable.push_back(&s);
            const std::string what = where() + nameOf(*s.node) + " at " + describeRect(s.box);
            const engine::Rect touch = s.node->touchBox();
            if (touch.size.width < target - kEps || touch.size.height < target - kEps)
                ADD_FAILURE() << what << ": touch area " << touch.size.width / pointsPerCss() << "x"
                              << touch.size.height / pointsPerCss() << " CSS px, under 44x44";
            if (s.clipped)
                continue;  // a row of a list: scrolled into view as needed
            if (!inside(s.box, area))
                ADD_FAILURE() << what << ": not wholly inside the visible area " << describeRect(area);
            if (s.box.minY() < floor - kEps)
                ADD_FAILURE() << what << ": under the banner backdrop (its top at " << floor << ")";
        }
        for (std::size_t i = 0; i < reachable.size(); ++i) {
            for (std::size_t j = i + 1; j < reachable.size(); ++j) {
                const engine::Node* a = reachable[i]->node;
                const engine::Node* b = reachable[j]->node;
                // A row of a scrolling list passes under the buttons standing over the list.
                if (reachable[i]->clipped != reachable[j]->clipped)
                    continue;
                engine::Rect ta = a->touchBox().intersection(reachable[i]->clip);
                engine::Rect tb = b->touchBox().intersection(reachable[j]->clip);
                if (overlaps(ta, tb))
                    ADD_FAILURE() << where() << "the touch areas of " << nameOf(*a) << " " << describeRect(ta)
                                  << " and " << nameOf(*b) << " " << describeRect(tb) << " overlap";
            }
        }
    }

    // The plate a text is drawn on: the smallest picture or button drawn before it that holds the text's
    // centre and is about the text's size or larger; the visible area (or the text's clip) when there is
    // none.
    static engine::Rect plateOf(const std::vector<Seen>& all, std::size_t index) {
        const Seen& text = all[index];
        engine::Rect plate = text.clip;
        float area = plate.size.width * plate.size.height;
        for (std::size_t i = 0; i < index; ++i) {
            const Seen& s = all[i];
            if (dynamic_cast<engine::Sprite*>(s.node) == nullptr && !isButton(*s.node))
                continue;
            // A text scrolled in a card lies on a plate of the same card.
            if (text.clipped && (!s.clipped || !inside(s.clip, text.clip) || !inside(text.clip, s.clip)))
                continue;
            const engine::Rect b = s.node->worldBoundingBox();
            const float a = b.size.width * b.size.height;
            // A picture much lower or narrower than the text is something the text stands over, no plate.
            if (b.contains(text.box.center()) && a < area && b.size.width >= text.box.size.width * 0.8f &&
                b.size.height >= text.box.size.height * 0.8f) {
                plate = b;
                area = a;
            }
        }
        return plate;
    }
    // True when a picture drawn between elements `below` and `above` covers `r`: the lower one is hidden.
    static bool covered(const std::vector<Seen>& all, std::size_t below, std::size_t above,
                        const engine::Rect& r) {
        for (std::size_t i = below + 1; i < above; ++i) {
            if (dynamic_cast<engine::Label*>(all[i].node) != nullptr)
                continue;
            if (inside(r, all[i].node->worldBoundingBox()) && all[i].node->displayedOpacity() > 200)
                return true;
        }
        return false;
    }

    void checkTexts(const std::vector<Seen>& all) {
        std::vector<std::size_t> texts;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (dynamic_cast<engine::Label*>(all[i].node) != nullptr)
                texts.push_back(i);
        }
        for (std::size_t t : texts) {
            const Seen& s = all[t];
            const engine::Rect plate = plateOf(all, t);
            // A scrolled text is cut by its window: only what shows must fit.
            const engine::Rect shown = s.clipped ? s.box.intersection(s.clip) : s.box;
            if (!inside(shown, plate))
                ADD_FAILURE() << where() << nameOf(*s.node) << " at " << describeRect(shown)
                              << " runs outside its plate " << describeRect(plate);
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Seen& a = all[texts[i]];
                const Seen& b = all[texts[j]];
                const engine::Rect ra = a.box.intersection(a.clip);
                const engine::Rect rb = b.box.intersection(b.clip);
                if (overlaps(ra, rb) && !covered(all, texts[i], texts[j], ra.intersection(rb)))
                    ADD_FAILURE() << where() << nameOf(*a.node) << " " << describeRect(ra) << " and "
                                  << nameOf(*b.node) << " " << describeRect(rb) << " overlap";
            }
        }
    }

    void checkScrollViews(const std::vector<Seen>& all) {
        for (const auto& s : all) {
            auto* view = dynamic_cast<engine::ScrollView*>(s.node);
            if (view == nullptr)
                continue;
            const engine::Node* inner = view->innerContainer();
            const float height = view->innerContainerSize().height;
            // The content's extent in the container's own space.
            float low = height, high = 0;
            bool any = false;
            const engine::Node* lowest = nullptr;
            const engine::Node* highest = nullptr;
            std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
                for (const auto& c : n.children()) {
                    if (!c->isVisible())
                        continue;
                    engine::Rect b = c->worldBoundingBox();
                    if (auto* label = dynamic_cast<const engine::Label*>(c.get()))
                        b = glyphBox(*label);
                    const bool drawn = dynamic_cast<const engine::Sprite*>(c.get()) != nullptr ||
                                       dynamic_cast<const engine::Label*>(c.get()) != nullptr;
                    if (drawn && b.size.width > 0.01f && b.size.height > 0.01f && c->displayedOpacity() > 0) {
                        const float y0 = inner->convertToNodeSpace({b.minX(), b.minY()}).y;
                        const float y1 = inner->convertToNodeSpace({b.minX(), b.maxY()}).y;
                        if (y0 < low) {
                            low = y0;
                            lowest = c.get();
                        }
                        if (y1 > high) {
                            high = y1;
                            highest = c.get();
                        }
                        any = true;
                    }
                    walk(*c);
                }
            };
            walk(*inner);
            if (!any)
                continue;
            const float window = view->contentSize().height;
            const std::string what = where() + "the scroll view (tag " + std::to_string(view->tag()) + ") ";
            // Only a card tells that it scrolls; a list shows its next rows cut at the window's edge.
            if (height > window + kEps && view->tag() == kCardScrollTag) {
                // It scrolls: its content reaches its last screenful, and something shows that it scrolls.
                const float blank = low;
                if (blank > window * 0.25f && lowest != nullptr)
                    ADD_FAILURE() << what << "scrolls " << height - window << " points but its content ends "
                                  << blank << " points above the range's end (blank card)";
                if (!view->isScrollBarEnabled() && !scrollSign(all, s))
                    ADD_FAILURE() << what << "scrolls " << height - window
                                  << " points with nothing showing that it does (no bar, no fade)";
            }
            if (high > height + kEps)
                ADD_FAILURE() << what << "holds " << nameOf(*highest) << " up to " << high
                              << ", above its range 0 - " << height;
            if (low < -kEps)
                ADD_FAILURE() << what << "holds " << nameOf(*lowest) << " down to " << low
                              << ", below its range 0 - " << height;
        }
    }
    // A fade or bar drawn over the lower part of the scroll view's window, outside the container.
    static bool scrollSign(const std::vector<Seen>& all, const Seen& view) {
        for (const auto& s : all) {
            auto* sprite = dynamic_cast<engine::Sprite*>(s.node);
            if (sprite == nullptr || s.clipped)
                continue;
            const std::string& image = sprite->imageName();
            if ((image.find("fade") != std::string::npos || image.find("scroll") != std::string::npos) &&
                overlaps(s.box, view.box))
                return true;
        }
        return false;
    }

    // The marked answer of a revealed card lies inside its card's window.
    void checkRevealed() {
        bool found = false;
        const auto views = findAll([](engine::Node& n) {
            return dynamic_cast<engine::ScrollView*>(&n) != nullptr && n.tag() == kCardScrollTag;
        });
        ASSERT_FALSE(views.empty()) << where() << "no card";
        const engine::Rect window = views.front()->worldBoundingBox();
        for (auto* n : findAll([](engine::Node& n) {
                 auto* label = dynamic_cast<engine::Label*>(&n);
                 return label != nullptr && label->textColor().r == DetailScrollLayer::kCorrectColor.r &&
                        label->textColor().g == DetailScrollLayer::kCorrectColor.g &&
                        label->textColor().b == DetailScrollLayer::kCorrectColor.b;
             })) {
            found = true;
            const engine::Rect b = glyphBox(*static_cast<engine::Label*>(n));
            if (!inside(b, window))
                ADD_FAILURE() << where() << "the marked answer " << nameOf(*n) << " at " << describeRect(b)
                              << " is not scrolled into the card's window " << describeRect(window);
        }
        if (!found)
            ADD_FAILURE() << where() << "no marked answer shows in the card";
    }

    // Elements as wide as most of the frame stand on its centre line.
    void checkCentred(const std::vector<Seen>& all) {
        if (frameCase().width() < 1536)
            return;  // phones: the frame is narrow enough that a screen's own offsets are its design
        const engine::Rect area = visibleArea();
        const float centre = area.center().x;
        for (const auto& s : all) {
            if (s.clipped || (dynamic_cast<engine::Sprite*>(s.node) == nullptr && !isButton(*s.node)))
                continue;
            const engine::Rect b = s.node->worldBoundingBox();
            if (b.size.width < area.size.width * 0.6f || b.size.width >= area.size.width - kEps)
                continue;
            if (b.maxY() > area.maxY() - area.size.height * 0.1f)
                continue;  // the header band: its plates start at the left edge
            if (std::abs(b.center().x - centre) > area.size.width * 0.02f)
                ADD_FAILURE() << where() << nameOf(*s.node) << " " << describeRect(b)
                              << " is off the frame's centre line by " << b.center().x - centre << " points";
        }
    }
};

TEST_P(FitTable, ButtonsTextsAndCardsFit) {
    screenCase().reach(*this);
    if (HasFatalFailure())
        return;
    const auto all = seen();
    checkButtons(all);
    checkTexts(all);
    checkScrollViews(all);
    checkCentred(all);
    if (screenCase().revealed)
        checkRevealed();
}

// WCAG's relative luminance of a straight sRGB colour.
double luminance(std::uint32_t px) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(px & 0xff) + 0.7152 * lin((px >> 8) & 0xff) + 0.0722 * lin((px >> 16) & 0xff);
}
double contrast(std::uint32_t a, std::uint32_t b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
int difference(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8)
        d += std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
    return d;
}

// Every label's text against what is drawn behind it, from two drawings of the frame: as shown, and with
// the labels hidden. The text's colour is that of its most distinct pixel; the contrast is taken against
// the background under the text's pixels, at the tenth percentile (a text on a gradient counts where it is
// weakest). 4.5:1, or 3:1 for bold text of 18 points (24 CSS px) and more.
TEST_P(FitTable, TextsStandOutFromWhatIsBehindThem) {
    screenCase().reach(*this);
    if (HasFatalFailure())
        return;
    const auto all = seen();
    // Texts under a veil (a dim layer or a window drawn over them) are not there to be read.
    const engine::Rect area{director().metrics().visibleOrigin(), director().metrics().visibleSize()};
    auto veiled = [&](std::size_t at) {
        for (std::size_t i = at + 1; i < all.size(); ++i) {
            const engine::Rect b = all[i].node->worldBoundingBox();
            if (dynamic_cast<engine::Label*>(all[i].node) == nullptr && isButton(*all[i].node) == false &&
                ((b.size.width >= area.size.width * 0.9f && b.size.height >= area.size.height * 0.9f) ||
                 inside(all[at].box, b)) &&
                (all[i].node->typeName() == "LayerColor" || b.size.width >= area.size.width * 0.9f ||
                 all[i].node->displayedOpacity() == 255) &&
                all[i].node->zOrder() >= 0 && all[i].node->parent() != all[at].node->parent()->parent())
                return true;
        }
        return false;
    };
    std::vector<engine::Label*> labels;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (auto* label = dynamic_cast<engine::Label*>(all[i].node); label && !all[i].clipped) {
            if (label->displayedOpacity() == 255 && !veiled(i))
                labels.push_back(label);
        }
    }
    render::FrameRenderer renderer;
    renderer.renderFrame(director());
    const render::Framebuffer shown = renderer.framebuffer();
    for (auto* l : labels)
        l->setVisible(false);
    renderer.invalidate();
    renderer.renderFrame(director());
    const render::Framebuffer behind = renderer.framebuffer();
    for (auto* l : labels)
        l->setVisible(true);

    const engine::Vec2 o = director().metrics().visibleOrigin();
    const float px = frameCase().height() / director().metrics().visibleSize().height;
    for (auto* label : labels) {
        const engine::Rect b = glyphBox(*label);
        const int x0 = std::max(0, static_cast<int>((b.minX() - o.x) * px));
        const int x1 = std::min(shown.width(), static_cast<int>(std::ceil((b.maxX() - o.x) * px)));
        const int y0 = std::max(0, static_cast<int>(shown.height() - (b.maxY() - o.y) * px));
        const int y1 =
            std::min(shown.height(), static_cast<int>(std::ceil(shown.height() - (b.minY() - o.y) * px)));
        std::uint32_t ink = 0;
        int strongest = 0;
        std::vector<std::pair<int, int>> changed;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const int d = difference(shown.pixel(x, y), behind.pixel(x, y));
                if (d > 60)
                    changed.push_back({x, y});
                if (d > strongest) {
                    strongest = d;
                    ink = shown.pixel(x, y);
                }
            }
        }
        if (changed.size() < 4)
            continue;  // nothing of the text shows (hidden under a window)
        std::vector<double> ratios;
        for (const auto& [x, y] : changed)
            ratios.push_back(contrast(ink, behind.pixel(x, y)));
        std::sort(ratios.begin(), ratios.end());
        const double ratio = ratios[ratios.size() / 10];
        // A bitmap font has one size: its glyphs' height.
        const std::size_t lines = std::max<std::size_t>(1, label->layout().lines().size());
        const float points = label->kind() == engine::Label::Kind::BitmapFont
                                 ? b.size.height / static_cast<float>(lines)
                                 : label->fontSize() * std::abs(label->nodeToWorld().apply({0, 1}).y -
                                                                label->nodeToWorld().apply({0, 0}).y);
        const float cssPx = points * px / frameCase().pixelRatio;
        const bool bold = label->fontName().find("Bold") != std::string::npos ||
                          label->kind() == engine::Label::Kind::BitmapFont;
        const double needed = bold && cssPx >= 24.0f ? 3.0 : 4.5;
        if (ratio < needed) {
            char rgb[32];
            std::snprintf(rgb, sizeof rgb, "#%02x%02x%02x", ink & 0xff, (ink >> 8) & 0xff,
                          (ink >> 16) & 0xff);
            ADD_FAILURE() << where() << nameOf(*label) << " at " << describeRect(b) << ": text " << rgb
                          << " at " << ratio << ":1 against what is behind it, under " << needed << ":1";
        }
    }
}

void reachCheckResult(FitTable& t) {
    t.checkCard(0);
    for (int i = 0; i < 16; ++i)
        t.run("tap tag=101\nwait 1.5");
    t.run("wait 2");
}
void reachTestResult(FitTable& t) {
    t.testOpened();
    t.run("wait 2.5");
    for (int i = 0; i < 12; ++i)
        t.run("tap tag=15\nwait 2");
    t.run("wait 2");
}

const Screen kScreens[] = {
    {"top", [](FitTable& t) { t.top(); }},
    {"menu", [](FitTable& t) { t.menu(); }},
    {"menu_advice", [](FitTable& t) { t.menu(true); }},
    {"menu_recommendation",
     [](FitTable& t) {
         t.menu();
         t.menuScreen()->recomendWindowAppear();
         t.run("wait 1");
     }},
    {"dialog",
     [](FitTable& t) {
         t.menu();
         t.run("tap tag=7002\nwait 0.5");
         ASSERT_FALSE(t.shown("btn_yes_ja.png").empty()) << "the reset button opens the dialog";
     }},
    {"check_card", [](FitTable& t) { t.checkCard(0); }},
    {"check_card_picture", [](FitTable& t) { t.checkCard(3); }},
    {"check_revealed",
     [](FitTable& t) {
         t.checkCard(3);
         t.run("tap tag=102\nwait 1.5");
     },
     true},
    {"check_result", reachCheckResult},
    {"test_count", [](FitTable& t) { t.testOpened(); }},
    {"test_question",
     [](FitTable& t) {
         t.testOpened();
         t.run("wait 2.5");
     }},
    {"test_judged",
     [](FitTable& t) {
         t.testOpened();
         t.run("wait 2.5\ntap tag=15\nwait 0.3");
     }},
    {"test_result", reachTestResult},
    {"weak_empty",
     [](FitTable& t) {
         t.top();
         t.list();
     }},
    {"weak_full",
     [](FitTable& t) {
         t.top();
         t.weakPoints(30);
         t.list();
     }},
    {"settings",
     [](FitTable& t) {
         t.top();
         t.run("tap image=btn_setting.png\nwait 1");
     }},
    {"information",
     [](FitTable& t) {
         t.top();
         t.run("tap image=icon-info.png\nwait 1");
     }},
};

INSTANTIATE_TEST_SUITE_P(Frames, FitTable,
                         ::testing::Combine(::testing::ValuesIn(kFrames), ::testing::ValuesIn(kScreens)),
                         [](const auto& p) {
                             return std::string("f") + std::get<0>(p.param).name + "_" +
                                    std::get<1>(p.param).name;
                         });

}  // namespace
