// A particle emitter defined by a property list: particles launched at a steady rate from a source area,
// pulled by gravity and radial and tangential accelerations, changing size, colour and spin over their
// life. Keys read (reals unless noted; a missing key reads 0): maxParticles (integer), duration (-1 for
// ever), emitterType (integer; 0 gravity, the only kind drawn), particleLifespan(+Variance), angle(+Variance)
// in degrees (90 up), speed(+Variance), gravityx, gravityy, radialAcceleration, radialAccelVariance,
// tangentialAcceleration, tangentialAccelVariance, sourcePositionx/y, sourcePositionVariancex/y,
// startParticleSize(+Variance), finishParticleSize(+Variance) (-1 keeps the start size),
// rotationStart/End(+Variance), startColor{Red,Green,Blue,Alpha}, startColorVariance{...},
// finishColor{...}, finishColorVariance{...} (0 to 1), textureFileName (string, the picture beside the
// list). Particles are emitted at maxParticles / particleLifespan per second and live in the node's space.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Node.h"

namespace media {
class Image;
}

namespace engine {

class ParticleSystem : public Node {
public:
    // The emitter of the property list `plistName`, emitting from its first frame on; a list that cannot
    // be read gives an emitter that never emits (with a log line).
    static std::shared_ptr<ParticleSystem> create(std::string_view plistName);
    bool init(std::string_view plistName);

    // Starts again: no particles, emission from the beginning (and the same random course).
    void resetSystem();
    // Stops emitting; the living particles run out.
    void stopSystem();
    // True while emitting.
    bool isActive() const { return active_; }
    std::size_t particleCount() const { return particles_.size(); }
    int maxParticles() const { return config_.maxParticles; }
    // Particles per second.
    float emissionRate() const;
    const std::string& textureName() const { return texture_; }

    void update(float dt) override;
    void collectDrawables(DrawList& list, const Transform& world) override;
    std::string typeName() const override { return "ParticleSystem"; }

private:
    struct Config {
        int maxParticles = 0;
        float duration = -1, life = 0, lifeVar = 0, angle = 0, angleVar = 0, speed = 0, speedVar = 0;
        Vec2 gravity, source, sourceVar;
        float radial = 0, radialVar = 0, tangential = 0, tangentialVar = 0;
        float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
        float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
        float startColor[4] = {}, startColorVar[4] = {}, endColor[4] = {}, endColorVar[4] = {};
    };
    struct Particle {
        Vec2 pos, velocity;
        float radial = 0, tangential = 0;
        float life = 0, size = 0, sizeDelta = 0, spin = 0, spinDelta = 0;
        float color[4] = {}, colorDelta[4] = {};
    };
    void emitOne();
    float random11();  // uniform in [-1, 1], from the emitter's own fixed sequence

    Config config_;
    std::string texture_;
    std::shared_ptr<media::Image> image_;
    std::vector<Particle> particles_;
    bool active_ = false;
    std::int64_t framesEmitting_ = 0;
    std::int64_t emitted_ = 0;
    std::uint64_t randomState_ = 0;
};

}  // namespace engine
