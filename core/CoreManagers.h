#pragma once
// The managers of the core that every feature builds on: the save store, the level content and the
// play controller, made under the scene's managers node. The save store is made first because it
// reads the saved record when it is created, before any start-up step runs.
namespace ww {
class Node;
}
class DataManager;
class GameManager;
class LevelDataManager;

struct CoreManagers {
    DataManager& data;
    LevelDataManager& levels;
    GameManager& game;

    static CoreManagers Add(ww::Node& managers);
};
