// A deliberate layering fault: tools/check_layering.sh must report it.
#include "gameplay/game_manager.h"
