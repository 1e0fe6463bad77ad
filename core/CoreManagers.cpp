/*
 * Puts each core manager on a child node of its own, in separate statements so their creation
 * order is fixed, and returns references.
 */
#include "core/CoreManagers.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelDataManager.h"
#include "platform/Node.h"

CoreManagers CoreManagers::Add(ww::Node& managers) {
    auto& data = managers.AddChild("dataManager").AddComponent<DataManager>();
    auto& levels = managers.AddChild("levelDataManager").AddComponent<LevelDataManager>();
    auto& game = managers.AddChild("gameManager").AddComponent<GameManager>();
    return {data, levels, game};
}
