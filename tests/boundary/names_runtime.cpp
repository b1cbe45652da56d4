// A game file that names the runtime: it must not compile with the game's include roots.
// The platform header before it must, so the failure is the runtime's.
#include "platform/engine.h"
#include "garage/sporti_manager.h"
#include "runtime/core/engine.h"
