// A deliberate layering fault: tools/check_layering.sh must report it.
#include "engine/x.h"
  #include "platform/desktop/y.h"
