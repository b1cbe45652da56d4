#pragma once
// The GL entry points we use: GL 2.1 with framebuffer objects, which Mesa's software
// renderer offers both in a window and in an EGL offscreen context. GLVND's libOpenGL
// exports them all and dispatches to whichever context is current.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
