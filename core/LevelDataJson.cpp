#include "core/LevelDataJson.h"

#include <nlohmann/json.hpp>

#include "core/JsonArray.h"
#include "core/TextCase.h"
#include "platform/Log.h"

using nlohmann::ordered_json;

namespace {

bool Fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    return false;
}

// The x by y rows of a list of row texts, each row a JsonArray list of T.
template <class T>
std::vector<std::vector<T>> ReadRows(const std::string& text, int x, int y, const char* what) {
    std::vector<std::string> rows;
    std::string error;
    if (!JsonArray::FromJson(text, rows, &error)) {
        ww::Log::Warn(std::string("[LevelDataJson] ") + what + " cannot be read: " + error);
        return {};
    }
    if (x < 0 || y < 0 || static_cast<int>(rows.size()) < x) {
        ww::Log::Warn(std::string("[LevelDataJson] ") + what + " has fewer lines than the board");
        return {};
    }
    std::vector<std::vector<T>> out;
    for (int i = 0; i < x; ++i) {
        std::vector<T> cells;
        if (!JsonArray::FromJson(rows[static_cast<std::size_t>(i)], cells, &error) ||
            static_cast<int>(cells.size()) < y) {
            ww::Log::Warn(std::string("[LevelDataJson] ") + what + " line " + std::to_string(i) +
                          " cannot be read or is shorter than the board");
            return {};
        }
        cells.resize(static_cast<std::size_t>(y));
        out.push_back(std::move(cells));
    }
    return out;
}

} // namespace

bool LevelDataJson::FromJson(const std::string& text, LevelDataJson& out, std::string* error) {
    auto j = ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return Fail(error, "not a JSON object");
    LevelDataJson r;
    auto num = [&](const char* name, int& field) {
        auto it = j.find(name);
        if (it == j.end() || !it->is_number_integer())
            return false;
        field = it->get<int>();
        return field >= 0;
    };
    auto str = [&](const char* name, std::string& field) {
        auto it = j.find(name);
        if (it == j.end() || !it->is_string())
            return false;
        field = it->get<std::string>();
        return true;
    };
    if (!num("x", r.x) || !num("y", r.y))
        return Fail(error, "\"x\" and \"y\" must be whole numbers of at least 0");
    if (!str("lettersInLevel", r.lettersInLevel) || !str("dataWords", r.dataWords) ||
        !str("datalettersHasCoinBonus", r.datalettersHasCoinBonus) ||
        !str("dataGridCharacters", r.dataGridCharacters))
        return Fail(error, "a text member is missing");
    out = std::move(r);
    return true;
}

std::vector<WordPosition> LevelDataJson::GetWordPositions() const {
    std::vector<std::string> items;
    std::string error;
    if (!JsonArray::FromJson(dataWords, items, &error)) {
        ww::Log::Warn("[LevelDataJson] dataWords cannot be read: " + error);
        return {};
    }
    std::vector<WordPosition> out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto w = ordered_json::parse(items[i], nullptr, false);
        auto word = w.is_object() ? w.find("word") : w.end();
        auto vertical = w.is_object() ? w.find("vertical") : w.end();
        auto sx = w.is_object() ? w.find("startX") : w.end();
        auto sy = w.is_object() ? w.find("startY") : w.end();
        if (!w.is_object() || word == w.end() || !word->is_string() || vertical == w.end() ||
            !vertical->is_boolean() || sx == w.end() || !sx->is_number_integer() || sy == w.end() ||
            !sy->is_number_integer()) {
            ww::Log::Warn("[LevelDataJson] word position " + std::to_string(i) + " cannot be read");
            return {};
        }
        out.push_back({word->get<std::string>(), vertical->get<bool>(), sx->get<int>(), sy->get<int>()});
    }
    return out;
}

std::vector<std::vector<bool>> LevelDataJson::GetCoinBonus() const {
    return ReadRows<bool>(datalettersHasCoinBonus, x, y, "datalettersHasCoinBonus");
}

std::vector<std::vector<std::string>> LevelDataJson::GetGridCharacters() const {
    auto rows = ReadRows<std::string>(dataGridCharacters, x, y, "dataGridCharacters");
    for (auto& row : rows)
        for (auto& cell : row)
            cell = TextCase::ToUpper(cell);
    return rows;
}
