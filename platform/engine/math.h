#pragma once
// The engine's math types as the game sees them: 32-bit floats, degrees, Y up, Z
// forward, left-handed; see docs/math.md.
#include "platform/engine/math/color.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/math/matrix.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"
