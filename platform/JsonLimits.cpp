/*
 * Reads JSON through nlohmann's SAX interface, so that limits stop a text while it is being
 * parsed, before the whole value is built. Both ReadJson overloads use Read, which checks the byte
 * count, runs the parser over a BoundedBuilder and hands over the finished value. Too many bytes,
 * values or members fail the read, whereas a container nested too deep is replaced by a discarded
 * value and counted.
 */
#include "platform/JsonLimits.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace ww {
namespace {

// Builds the value from the parser's events, within the limits. The parser drives it iteratively, and
// so does this builder (a stack of the open containers), so no depth of the text reaches the C++ stack.
template <class Json>
class BoundedBuilder {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    // Keeps references only, so the limits and the root must outlive the builder.
    BoundedBuilder(const JsonLimits& limits, Json& root) : limits(limits), root(root) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Add(Json(value)); }
    bool string(string_t& value) { return Add(Json(std::move(value))); }
    bool binary(binary_t&) { return Add(Json()); } // a JSON text holds none
    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& name) {
        if (skipping > 0)
            return true;
        // Counts names as they arrive, so a repeated name counts again although it adds no member.
        if (++members.back() > limits.maxMembers)
            return Refuse("an object with more than " + std::to_string(limits.maxMembers) + " members");
        pendingKey = std::move(name);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        return Refuse("not JSON at byte " + std::to_string(position));
    }

    std::string error;
    std::size_t deepValues = 0;

private:
    // Keeps the first reason; returning false makes the parser stop.
    bool Refuse(std::string why) {
        if (error.empty())
            error = std::move(why);
        return false;
    }

    // Places a value in the open container (or as the whole result); null when a limit is reached.
    Json* Place(Json&& value) {
        // Containers count as values too, and so does the placeholder of a skipped one, but not
        // what lies inside it.
        if (++values > limits.maxValues) {
            Refuse("more than " + std::to_string(limits.maxValues) + " values");
            return nullptr;
        }
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& parent = *open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        Json& slot = parent[pendingKey]; // a repeated name keeps the last value, as the library does
        slot = std::move(value);
        return &slot;
    }

    bool Add(Json&& value) { return skipping > 0 || Place(std::move(value)) != nullptr; }

    bool Open(typename Json::value_t kind) {
        if (skipping > 0) {
            ++skipping;
            return true;
        }
        // With maxDepth 2, [[[1]]] opens two arrays and puts a discarded value in place of the
        // third. The 1 is ignored, the third array's closing bracket brings skipping back to 0,
        // and deepValues ends at 1.
        if (static_cast<int>(open.size()) >= limits.maxDepth) {
            skipping = 1;
            ++deepValues;
            return Place(Json(Json::value_t::discarded)) != nullptr;
        }
        Json* container = Place(Json(kind));
        if (!container)
            return false;
        open.push_back(container);
        // Arrays get an entry as well, unused, so that both stacks are pushed and popped together.
        members.push_back(0);
        return true;
    }

    bool Close() {
        if (skipping > 0) {
            --skipping;
            return true;
        }
        open.pop_back();
        members.pop_back();
        return true;
    }

    const JsonLimits& limits;
    Json& root;
    // The pointers lead into their parents' storage. They stay valid because only the innermost
    // container grows, so a parent cannot move its elements while a child is open.
    std::vector<Json*> open; // the containers being filled, outermost first
    std::vector<std::size_t> members;
    string_t pendingKey;
    std::size_t values = 0;
    std::size_t skipping = 0; // depth inside a container that is being skipped
};

template <class Json>
JsonReadResult Read(std::string_view text, const JsonLimits& limits, Json& out) {
    JsonReadResult result;
    // Set first, so each failing return leaves a discarded value in `out` instead of old or
    // partial data.
    out = Json(Json::value_t::discarded);
    if (text.size() > limits.maxBytes) {
        result.error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return result;
    }
    Json value;
    BoundedBuilder<Json> builder(limits, value);
    // The parser also refuses extra text after the value, as its strict mode is the default.
    const bool read = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!read || !builder.error.empty()) {
        result.error = builder.error.empty() ? "not JSON" : builder.error;
        return result;
    }
    result.deepValues = builder.deepValues;
    out = std::move(value);
    return result;
}

} // namespace

JsonReadResult ReadJson(std::string_view text, const JsonLimits& limits, nlohmann::json& out) {
    return Read(text, limits, out);
}

// The same reading and limits, but ordered_json keeps members in the order of the text.
JsonReadResult ReadJson(std::string_view text, const JsonLimits& limits, nlohmann::ordered_json& out) {
    return Read(text, limits, out);
}

} // namespace ww
