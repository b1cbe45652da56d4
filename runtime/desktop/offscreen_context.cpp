/*
 * Builds an OpenGL context with no window surface and draws into a framebuffer object instead.
 * Create brings up EGL step by step, makes the context current and then lets AllocateBuffers
 * attach colour and depth storage, so the caller gets an object ready to draw into. Every GL call
 * here works on whichever context is current on the thread, which is why Resize and the destructor
 * make this one current first.
 */
#include "runtime/desktop/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "runtime/desktop/gl.h"

namespace runtime::desktop {

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "offscreen picture size must be positive";
        return nullptr;
    }
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = "no EGL surfaceless display (is Mesa's EGL installed? libegl-mesa0)";
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = "EGL cannot start on the surfaceless platform";
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(display);
        error = "EGL offers no desktop OpenGL";
        return nullptr;
    }
    // Surfaceless displays have no window configurations; pbuffer ones are the offscreen kind.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed and still match nothing, so the count is checked as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        eglTerminate(display);
        error = "EGL has no OpenGL configuration";
        return nullptr;
    }
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        error = "EGL cannot make an OpenGL context";
        return nullptr;
    }
    // From here on the object owns the context, so the failure returns below need no cleanup of
    // their own: the destructor runs, and it skips buffer names that are still 0.
    std::unique_ptr<OffscreenContext> made(new OffscreenContext());
    made->display_ = display;
    made->context_ = context;
    made->width_ = width;
    made->height_ = height;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = "EGL cannot use a context without a surface";
        return nullptr;
    }
    made->AllocateBuffers();
    // Tests the framebuffer that AllocateBuffers has just left bound.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        return nullptr;
    }
    return made;
}

OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    if (context_) {
        // The names belong to this context, so it has to be current while they are deleted.
        // Afterwards the thread has no current context, and another OffscreenContext needs
        // MakeCurrent before it draws.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    // The display stays initialised: EGL displays are per process and reference counted
    // by nobody, so terminating one would pull it from under another offscreen context.
}

void OffscreenContext::MakeCurrent() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void OffscreenContext::Resize(int width, int height) {
    // An unchanged size returns early and keeps the picture; a zero or negative one is ignored.
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
    width_ = width;
    height_ = height;
    MakeCurrent();
    AllocateBuffers();
}

void OffscreenContext::AllocateBuffers() {
    // Names are made once and reused, so a later call only replaces the storage behind them at the
    // new width_ and height_.
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    if (!colour_) glGenRenderbuffers(1, &colour_);
    if (!depth_) glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

}  // namespace runtime::desktop
