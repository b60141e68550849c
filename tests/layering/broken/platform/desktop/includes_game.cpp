// A deliberate layering fault: tools/check_layering.sh must report it.
#include "scene/game_app.h"
