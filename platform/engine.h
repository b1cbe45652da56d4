#pragma once
// Everything the game sees of the engine. Game folders include platform headers only.
#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/event.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#if __has_include("platform/engine/prefs.h")
#include "platform/engine/prefs.h"
#endif
#include "platform/engine/ref.h"
#include "platform/engine/reflect.h"
#include "platform/engine/registry.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
