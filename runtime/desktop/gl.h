#pragma once
// The GL entry points we use: GL 2.1 with framebuffer objects, which Mesa's software
// renderer offers both in a window and in an EGL offscreen context, and GL 3.3's instanced
// arrays where the context has them (GpuResources checks). GLVND's libOpenGL exports them
// all and dispatches to whichever context is current.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
