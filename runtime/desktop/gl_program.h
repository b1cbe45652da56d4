#pragma once
// A linked GLSL program and the locations of its uniforms.
#include <initializer_list>
#include <string>
#include <utility>

namespace runtime::desktop {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Attributes are bound to the given indices before linking. False with `error` set
    // when a stage does not compile or the program does not link.
    bool Build(const char* vertex, const char* fragment, std::initializer_list<std::pair<unsigned, const char*>> attributes,
               std::string& error);
    unsigned id() const { return id_; }
    int Uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

}  // namespace runtime::desktop
