#pragma once
// Cameras, renderers, meshes, 3D text and lights.
#include "platform/engine/render/camera.h"
#include "platform/engine/render/ray.h"
#include "platform/engine/render/renderer.h"
