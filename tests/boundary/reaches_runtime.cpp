// A game file that reaches the runtime by a relative path, which the include roots alone
// would let through: the build's include check must refuse it.
#include "platform/engine.h"
#include "../../runtime/core/engine.h"
