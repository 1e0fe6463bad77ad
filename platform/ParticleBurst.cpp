/*
 * Simulates and draws a finite set of particles held in one vector. Emit appends particles with
 * randomly drawn properties, Update ages and moves them and erases the expired ones, and Draw
 * derives colour and size from age without changing any particle. Positions are local to the node,
 * whose transform is applied only when drawing.
 */
#include "platform/ParticleBurst.h"

#include "platform/Node.h"
#include "platform/RenderContext.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"

namespace ww {

Random& ParticleBurst::Rng() {
    if (Random* r = GetServices().random)
        return *r;
    // Created at first use, so seed can be set after construction; changing it later has no effect
    // on the existing generator.
    if (!ownRandom_)
        ownRandom_ = std::make_unique<Random>(seed);
    return *ownRandom_;
}

void ParticleBurst::Emit(int count) {
    // The cap cuts the burst short: with 1990 alive, a request for 24 adds 10. A zero or negative
    // count adds none.
    count = std::min(count, MAX_PARTICLES - static_cast<int>(particles_.size()));
    Random& rng = Rng();
    for (int i = 0; i < count; ++i) {
        Particle p;
        // Sorting the bounds lets a range be given in reverse. The order of these draws matters:
        // changing it alters what a given seed produces.
        float speed = rng.Range(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
        float angle = rng.Range(std::min(angleMin, angleMax), std::max(angleMin, angleMax)) * PI / 180.f;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps Draw from dividing by a zero lifetime.
        p.lifetime = std::max(
            0.01f, rng.Range(std::min(lifetimeMin, lifetimeMax), std::max(lifetimeMin, lifetimeMax)));
        p.size = rng.Range(std::min(sizeMin, sizeMax), std::max(sizeMin, sizeMax));
        p.rotation = rng.Range(std::min(rotationMin, rotationMax), std::max(rotationMin, rotationMax));
        p.spin = rng.Range(std::min(spinMin, spinMax), std::max(spinMin, spinMax));
        particles_.push_back(p);
    }
}

void ParticleBurst::Update(float dt) {
    if (particles_.empty() || dt <= 0)
        return;
    // With drag 0.5 and dt 0.1 the factor is 0.95. The clamp stops a long frame from reversing the
    // velocity.
    const float keep = std::max(0.f, 1.f - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity is updated before position: without drag, 300 upwards under gravity -1200
        // becomes 180 after 0.1 s, moving the particle by 18.
        p.velocity += gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleBurst::Draw(RenderContext& ctx) const {
    if (particles_.empty())
        return;
    const Affine2 m = ctx.NodeToOutput(GetNode());
    const float scale = RenderContext::ScaleOf(m);
    static thread_local std::vector<Vec2> poly;
    SDL_Texture* tex = nullptr;
    if (particleShape == ParticleShape::Sprite) {
        // One texture, sized for the largest start diameter in output pixels, serves all
        // particles.
        float biggest = std::max(sizeMin, sizeMax) * scale;
        tex = ctx.Sprites().Get(ctx.Sdl(), sprite, static_cast<int>(biggest), static_cast<int>(biggest));
    }
    for (const auto& p : particles_) {
        float t = Clamp01(p.age / p.lifetime);
        Color c = Color::Lerp(startColor, endColor, t);
        c = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
        // Half the current diameter: size 32 with endSizeScale 0.2 at mid-life gives 32 * 0.6 *
        // 0.5 = 9.6.
        float half = p.size * Lerp(1.f, endSizeScale, t) * 0.5f;
        if (c.a <= 0 || half <= 0)
            continue;
        // Read from the right: spin about the particle's own centre, move to its position, then
        // apply the node's transform.
        Affine2 pm = m * Affine2::Translation(p.position) * Affine2::Rotation(p.rotation);
        poly.clear();
        switch (particleShape) {
        case ParticleShape::Sprite:
            if (tex) {
                ctx.DrawTexture(tex, pm, {-half, -half, half * 2, half * 2}, c);
                break;
            }
            // Without a texture the particle is drawn as a circle.
            [[fallthrough]];
        case ParticleShape::Circle: {
            // The side count follows the radius in output pixels: 10 at scale 2 gives 20 sides.
            int n = std::clamp(static_cast<int>(half * scale), 8, 32);
            for (int i = 0; i < n; ++i)
                poly.push_back({std::cos(2 * PI * i / n) * half, std::sin(2 * PI * i / n) * half});
            ctx.FillPolygon(pm, poly, {}, Gradient::Solid(c));
            break;
        }
        case ParticleShape::Star:
            // Ten corners, 36 degrees apart, alternate between outer and inner radius, starting
            // with a point at 90 degrees.
            for (int i = 0; i < 10; ++i) {
                float r = (i % 2 == 0) ? half : half * 0.45f;
                float a = PI * 0.5f + PI * i / 5.f;
                poly.push_back({std::cos(a) * r, std::sin(a) * r});
            }
            ctx.FillPolygon(pm, poly, {}, Gradient::Solid(c));
            break;
        }
    }
}

} // namespace ww
