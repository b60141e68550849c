/*
 * Builds the store keys of records and replays. Both kinds share the owner part, so slot 3 gives
 * "e3" in "rec_e3_score" and in "rpl_e3_n". Arguments are used as given: a mode other than 0 gets
 * "m".
 */
#include "records/keys.h"

namespace game::records::keys {

std::string endlessOwner(int slot) { return "e" + std::to_string(slot); }

std::string levelOwner(int mode, int level) { return (mode == 0 ? "s" : "m") + std::to_string(level); }

std::string endless(int slot, std::string_view field) { return "rec_" + endlessOwner(slot) + "_" + std::string(field); }

std::string level(int mode, int level, std::string_view field) {
    return "rec_" + levelOwner(mode, level) + "_" + std::string(field);
}

std::string replayCount(std::string_view owner) { return "rpl_" + std::string(owner) + "_n"; }

std::string replayWord(std::string_view owner, int index) {
    return "rpl_" + std::string(owner) + "_" + std::to_string(index);
}

}  // namespace game::records::keys
