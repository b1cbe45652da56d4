#pragma once
// 3D physics as the game sees it: rigid bodies, colliders, contact reports and ray casts.
// Units are metres, kilograms and seconds; Y is up.
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/collision.h"
#include "platform/engine/physics/queries.h"
#include "platform/engine/physics/rigidbody.h"
