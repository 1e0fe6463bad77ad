/*
 * Turns a scene into a flat JSON list by walking the tree depth first, and answers small queries
 * about one node. Destroyed nodes stay in the tree until the scene's flush, so the dump and
 * TapPoint both skip them.
 */
#include "platform/SceneDump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/CanvasGroup.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Viewport.h"

namespace ww {

namespace {
// Four decimals keep dumps readable and stable across tiny float differences.
double Round(float v) {
    // Scaled as a double, so the multiplication adds no float error; one third becomes 0.3333.
    return std::round(static_cast<double>(v) * 10000.0) / 10000.0;
}

void DumpNode(const Node& node, nlohmann::ordered_json& out) {
    nlohmann::ordered_json j;
    j["path"] = node.Path();
    j["name"] = node.Name();
    j["active"] = node.ActiveInHierarchy();
    j["activeSelf"] = node.ActiveSelf();
    Rect r = node.Rect().WorldRect();
    j["rect"] = {{"x", Round(r.x)}, {"y", Round(r.y)}, {"w", Round(r.w)}, {"h", Round(r.h)}};
    j["alpha"] = Round(CanvasGroup::EffectiveAlpha(node));
    // The key is absent without a Text component, while an empty text still gives an empty string.
    if (auto text = SceneDump::TextOf(node))
        j["text"] = *text;
    out.push_back(std::move(j));
    for (auto& child : node.Children())
        if (!child->IsDestroyed())
            DumpNode(*child, out);
}
} // namespace

std::string SceneDump::Json(const Scene& scene) {
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    for (auto& child : scene.Root().Children())
        if (!child->IsDestroyed())
            DumpNode(*child, nodes);
    nlohmann::ordered_json doc;
    doc["nodes"] = std::move(nodes);
    // Replace keeps a dump valid even when a text holds broken UTF-8.
    return doc.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::optional<std::string> SceneDump::TextOf(const Node& node) {
    if (auto* t = node.GetComponent<Text>())
        return t->text;
    return std::nullopt;
}

// Only the centre is computed; no hit test is made, so another node may cover the point.
std::optional<Vec2> SceneDump::TapPoint(const Scene& scene, std::string_view path) {
    Node* n = path.empty() ? nullptr : scene.Find(path);
    if (!n || n->IsDestroyed() || !n->ActiveInHierarchy())
        return std::nullopt;
    return n->Rect().CanvasRect().Center();
}

// Moves the origin to the centre and flips y: on a 1080 x 1920 canvas (0, 0) becomes (-540, 960)
// and (540, 960) becomes (0, 0).
Vec2 SceneDump::ReferenceToCanvas(Vec2 reference, Vec2 canvasSize) {
    return {reference.x - canvasSize.x * 0.5f, canvasSize.y * 0.5f - reference.y};
}

} // namespace ww
