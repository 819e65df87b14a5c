// Emission is counted in whole frames (the n-th frame has emitted floor(n / 60 * rate) particles in all), so
// a run is the same on every host; randomness comes from the emitter's own generator, never the app's.
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Director.h"
#include "platform/host/Log.h"
#include "platform/media/AssetName.h"
#include "platform/media/ImageCache.h"
#include "platform/media/PropertyList.h"

namespace engine {

namespace {

// Starting state of the emitter's generator. resetSystem puts it back, so each restart repeats the
// same particles in the same order.
constexpr std::uint64_t kSeed = 0x9E3779B97F4A7C15ull;
// Index i here is index i of the colour arrays, so alpha must stay last: collectDrawables reads
// color[3] as opacity.
constexpr const char* kColorParts[4] = {"Red", "Green", "Blue", "Alpha"};

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::create(std::string_view plistName) {
    return make<ParticleSystem>(plistName);
}

bool ParticleSystem::init(std::string_view plistName) {
    if (!Node::init())
        return false;
    media::PlistValue d = media::PropertyList::load(plistName);
    if (!d.isDict()) {
        // Returning true keeps the node usable in the tree. The default config has maxParticles 0
        // and update is not scheduled, so it stays idle.
        host::log(host::LogLevel::Error, "engine",
                  "particle system without a definition: " + std::string(plistName));
        return true;
    }
    auto num = [&](std::string_view key) { return static_cast<float>(d.numberAt(key)); };
    Config& c = config_;
    // The upper limit bounds the particle vector. A negative count becomes 0, which resetSystem
    // turns into an inactive emitter.
    c.maxParticles = std::clamp(static_cast<int>(d.numberAt("maxParticles")), 0, 10000);
    // The fallback of -1 matters: a duration of 0 would end emission in the very first update.
    c.duration = static_cast<float>(d.numberAt("duration", -1));
    c.life = num("particleLifespan");
    c.lifeVar = num("particleLifespanVariance");
    c.angle = num("angle");
    c.angleVar = num("angleVariance");
    c.speed = num("speed");
    c.speedVar = num("speedVariance");
    c.gravity = {num("gravityx"), num("gravityy")};
    c.radial = num("radialAcceleration");
    c.radialVar = num("radialAccelVariance");
    c.tangential = num("tangentialAcceleration");
    c.tangentialVar = num("tangentialAccelVariance");
    c.source = {num("sourcePositionx"), num("sourcePositiony")};
    c.sourceVar = {num("sourcePositionVariancex"), num("sourcePositionVariancey")};
    c.startSize = num("startParticleSize");
    c.startSizeVar = num("startParticleSizeVariance");
    c.endSize = num("finishParticleSize");
    c.endSizeVar = num("finishParticleSizeVariance");
    c.startSpin = num("rotationStart");
    c.startSpinVar = num("rotationStartVariance");
    c.endSpin = num("rotationEnd");
    c.endSpinVar = num("rotationEndVariance");
    for (int i = 0; i < 4; ++i) {
        std::string part = kColorParts[i];
        c.startColor[i] = num("startColor" + part);
        c.startColorVar[i] = num("startColorVariance" + part);
        c.endColor[i] = num("finishColor" + part);
        c.endColorVar[i] = num("finishColorVariance" + part);
    }
    // Another emitter type is only reported; the emitter still runs with the gravity settings read
    // above.
    if (d.numberAt("emitterType") != 0)
        host::log(host::LogLevel::Warn, "engine",
                  "particle system " + std::string(plistName) + ": only the gravity emitter is supported");
    texture_ = d.stringAt("textureFileName");
    if (!texture_.empty())
        image_ = media::ImageCache::shared().get(media::AssetName::besideOf(plistName, texture_));
    // A missing picture does not fail the init. Particles are still simulated, but
    // collectDrawables returns early.
    if (!image_)
        host::log(host::LogLevel::Warn, "engine",
                  "particle system " + std::string(plistName) + ": no texture");
    // Must follow the reading of the config, because active_ is derived from maxParticles.
    resetSystem();
    scheduleUpdate();
    return true;
}

// Example: 100 particles with a lifespan of 4 s give 25 per second. A lifespan of 0 or less gives
// rate 0, avoiding the division.
float ParticleSystem::emissionRate() const {
    return config_.life > 0 ? static_cast<float>(config_.maxParticles) / config_.life : 0.0f;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = config_.maxParticles > 0;
    framesEmitting_ = 0;
    emitted_ = 0;
    randomState_ = kSeed;
}

// The frame and emission counters stay as they are; only resetSystem turns emission on again.
void ParticleSystem::stopSystem() {
    active_ = false;
}

// The state advances by unsigned addition that wraps by design. The top 53 bits fit a double
// exactly and are scaled to 0..1, then stretched: a fraction of 0.5 gives 0.
float ParticleSystem::random11() {
    // splitmix64
    std::uint64_t z = (randomState_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(static_cast<double>(z >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0);
}

// The order of the random11 calls is part of the result: adding, dropping or moving one changes
// every later particle of the run.
void ParticleSystem::emitOne() {
    const Config& c = config_;
    Particle p;
    p.pos = {c.source.x + c.sourceVar.x * random11(), c.source.y + c.sourceVar.y * random11()};
    // The lower bound keeps the divisions by p.life below finite when the variance outweighs the
    // lifespan.
    p.life = std::max(1e-3f, c.life + c.lifeVar * random11());
    float angle = (c.angle + c.angleVar * random11()) * std::numbers::pi_v<float> / 180.0f;
    float speed = c.speed + c.speedVar * random11();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radial = c.radial + c.radialVar * random11();
    p.tangential = c.tangential + c.tangentialVar * random11();
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * random11());
    // An end size of -1 takes the start size already drawn, so sizeDelta is 0 and no random number
    // is used.
    float endSize = c.endSize == -1.0f ? p.size : std::max(0.0f, c.endSize + c.endSizeVar * random11());
    // Change per second that reaches the end value when life runs out: from 32 to 8 over 2 s is
    // -12. Spin and colour work the same way.
    p.sizeDelta = (endSize - p.size) / p.life;
    p.spin = c.startSpin + c.startSpinVar * random11();
    p.spinDelta = (c.endSpin + c.endSpinVar * random11() - p.spin) / p.life;
    for (int i = 0; i < 4; ++i) {
        p.color[i] = std::clamp(c.startColor[i] + c.startColorVar[i] * random11(), 0.0f, 1.0f);
        float end = std::clamp(c.endColor[i] + c.endColorVar[i] * random11(), 0.0f, 1.0f);
        p.colorDelta[i] = (end - p.color[i]) / p.life;
    }
    particles_.push_back(p);
}

// Ages and removes particles first, then moves the survivors, then emits, so a new particle is
// drawn once at its birth position before it moves.
void ParticleSystem::update(float dt) {
    for (Particle& p : particles_)
        p.life -= dt;
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });
    for (Particle& p : particles_) {
        // Measured from the configured source point, not from where the particle was born within
        // the source variance.
        Vec2 offset = p.pos - config_.source;
        float length = offset.length();
        // A particle exactly on the source has no direction, so only gravity acts on it.
        Vec2 radial = length > 0 ? offset / length : Vec2();
        // The radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = config_.gravity + radial * p.radial + tangential * p.tangential;
        // Velocity is updated before position, so the new speed already counts in this frame's
        // move.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.spin += p.spinDelta * dt;
        for (int i = 0; i < 4; ++i)
            p.color[i] = std::clamp(p.color[i] + p.colorDelta[i] * dt, 0.0f, 1.0f);
    }
    // Comes after the movement so that living particles run out once emission has stopped.
    if (!active_)
        return;
    ++framesEmitting_;
    double seconds = static_cast<double>(framesEmitting_) * Director::kFrameSeconds;
    // The total due is computed afresh from the frame count, so rounding does not build up. At 25
    // per second, frame 2 gives 0.83, hence 0, and frame 3 gives 1.25, hence 1. The small addend
    // saves a product that falls just short of a whole number.
    auto due = static_cast<std::int64_t>(std::floor(seconds * emissionRate() + 1e-6));
    // emitted_ advances even when the emitter is full, so a particle without room is dropped
    // rather than released later in a burst.
    for (; emitted_ < due; ++emitted_)
        if (particles_.size() < static_cast<std::size_t>(config_.maxParticles))
            emitOne();
    // Checked after emitting, so the last frame still emits its share. A negative duration never
    // ends.
    if (config_.duration >= 0 && seconds >= config_.duration - 1e-6)
        active_ = false;
}

void ParticleSystem::collectDrawables(DrawList& list, const Transform& world) {
    std::uint8_t alpha = displayedOpacity();
    if (!image_ || alpha == 0)
        return;
    Rect source(0, 0, static_cast<float>(image_->pixelWidth()), static_cast<float>(image_->pixelHeight()));
    Color3B tint = color();
    // Scales a 0..1 particle channel by the node's tint: 0.5 of 200 gives 100. The clamps on the
    // particle's colour keep the result within a byte.
    auto channel = [](float v, std::uint8_t t) { return static_cast<std::uint8_t>(std::lround(v * t)); };
    for (const Particle& p : particles_) {
        auto a = static_cast<std::uint8_t>(std::lround(p.color[3] * alpha));
        if (a == 0 || p.size <= 0)
            continue;
        // A square of the particle's size turned clockwise by its spin about its centre.
        float h = p.size / 2;
        // Negated because positive angles turn counterclockwise when y points up.
        float rad = -p.spin * std::numbers::pi_v<float> / 180.0f;
        float cs = std::cos(rad), sn = std::sin(rad);
        auto corner = [&](float x, float y) {
            // Rotates the corner about the particle's centre, moves it to the particle's position
            // in node space, then maps it to world space.
            return world.apply({p.pos.x + x * cs - y * sn, p.pos.y + x * sn + y * cs});
        };
        // Corners run from bottom-left through bottom-right and top-right to top-left, as seen
        // before the spin.
        list.add(ImageQuad{
            image_.get(),
            source,
            {corner(-h, -h), corner(h, -h), corner(h, h), corner(-h, h)},
            a,
            Color3B{channel(p.color[0], tint.r), channel(p.color[1], tint.g), channel(p.color[2], tint.b)}});
    }
}

}  // namespace engine
