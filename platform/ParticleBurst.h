#pragma once
// A burst of short-lived particles from the node's pivot (coins, stars, sparkles): each particle gets a
// random speed, direction, lifetime, size, rotation and spin from ranges, falls under gravity, and
// moves from the start to the end colour and size over its life. Particles live in the node's local
// space, so moving the node moves the burst. Random draws come from the scene's Random service when
// there is one (deterministic under a seed), else from its own generator. It stops by itself when the
// last particle dies; nothing is spawned continuously.
#include <memory>
#include <string>
#include <vector>

#include "platform/Graphic.h"
#include "platform/Random.h"

namespace ww {

enum class ParticleShape { Circle, Star, Sprite };

class ParticleBurst : public Graphic {
public:
    static constexpr int MAX_PARTICLES = 2000;

    int burstCount = 24;
    float speedMin = 300, speedMax = 700;         // canvas pixels per second
    float angleMin = 0, angleMax = 360;           // degrees, counter-clockwise from +x
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f; // seconds
    float sizeMin = 16, sizeMax = 32;             // start diameter, canvas pixels
    float endSizeScale = 0.2f;                    // size at the end of life, as a fraction of the start
    float rotationMin = 0, rotationMax = 360;     // start rotation, degrees
    float spinMin = -180, spinMax = 180;          // degrees per second
    Vec2 gravity{0, -1200};                       // canvas pixels per second squared
    float drag = 0.f;                             // fraction of speed lost per second
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    ParticleShape particleShape = ParticleShape::Circle;
    std::string sprite;
    std::uint64_t seed = 12345; // for the own generator when the scene has no Random service

    ParticleBurst() { raycastTarget = false; }

    void Play() { Emit(burstCount); }
    void Emit(int count);
    void Stop() { particles_.clear(); }
    bool IsPlaying() const { return !particles_.empty(); }
    std::size_t ParticleCount() const { return particles_.size(); }

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1, size = 1, rotation = 0, spin = 0;
    };
    const std::vector<Particle>& Particles() const { return particles_; }

    void Draw(RenderContext& ctx) const override;

protected:
    void Update(float dt) override;

private:
    Random& Rng();
    std::vector<Particle> particles_;
    std::unique_ptr<Random> ownRandom_;
};

} // namespace ww
