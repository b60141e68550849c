#pragma once
#include <vector>

#include "levels/level_records.h"

namespace game {

// Appends the 51 rows of the level table in row order, each with two new lists.
void appendLevelTable(std::vector<planetInfo>& table);

}  // namespace game
