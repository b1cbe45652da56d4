/*
 * Compiles a vertex and a fragment stage and links them into a program that the object owns and
 * deletes. When a step fails, the driver's log goes into the error text and the shaders and
 * program made so far are deleted.
 */
#include "runtime/desktop/gl_program.h"

#include <vector>

#include "runtime/desktop/gl.h"

namespace runtime::desktop {

namespace {
GLuint CompileStage(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the text is terminated even when the driver has no log.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vertex, const char* fragment,
                      std::initializer_list<std::pair<unsigned, const char*>> attributes, std::string& error) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    // Bindings take effect only at the next link, so they must come before it.
    for (const auto& [index, name] : attributes) glBindAttribLocation(id_, index, name);
    glLinkProgram(id_);
    // The shaders are still attached, so GL only marks them and frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string("shader program: ") + log;
    glDeleteProgram(id_);
    // Zero tells the destructor there is nothing to delete.
    id_ = 0;
    return false;
}

// Gives -1 for a name the linked program does not use, which glUniform calls silently ignore.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace runtime::desktop
