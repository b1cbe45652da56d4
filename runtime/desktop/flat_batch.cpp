/*
 * Queues unlit quads as loose triangles and draws them in one call while program, texture and
 * glyph mode stay the same. Begin sets the matrix, grade and picture mode, Use picks the picture,
 * the quad methods append six vertices each, and Flush uploads and empties the queue. A change of
 * state flushes first, so quads are drawn in the order they were queued.
 */
#include "runtime/desktop/flat_batch.h"

#include <cstddef>

#include "runtime/desktop/gl.h"

namespace runtime::desktop {

void FlatBatch::Begin(const Matrix4x4& matrix, const ColourGrade& grade, FlatPictures pictures) {
    Flush();
    pictures_ = pictures;
    auto set = [&](const GlProgram& program, const FlatUniforms& u) {
        glUseProgram(program_ = program.id());
        glUniformMatrix4fv(u.matrix, 1, GL_FALSE, matrix.m);
        glUniformMatrix3fv(u.grade, 1, GL_FALSE, grade.matrix);
        glUniform3fv(u.gradeOffset, 1, grade.offset);
    };
    // WhenGiven sets up both programs, because Use may later switch between them without passing
    // the matrix and grade again.
    if (pictures != FlatPictures::Always) set(gpu_.colourProgram, gpu_.colour);
    if (pictures != FlatPictures::Never) set(gpu_.flatProgram, gpu_.flat);
    coloured_ = pictures == FlatPictures::Never;
    texture_ = 0;
}

void FlatBatch::Use(unsigned texture, bool glyph) {
    if (pictures_ == FlatPictures::Never) return;
    if (pictures_ == FlatPictures::WhenGiven && texture == 0 && !glyph) {
        if (coloured_) return;
        Flush();
        coloured_ = true;
        return;
    }
    if (texture == 0) texture = gpu_.white();
    // Coming from plain quads, even the same texture needs a flush: what is queued belongs to the
    // other program.
    if (!coloured_ && texture == texture_ && glyph == glyph_) return;
    Flush();
    coloured_ = false;
    texture_ = texture;
    glyph_ = glyph;
}

void FlatBatch::Quad(const Vector3 corners[4], float u0, float v0, float u1, float v1, Color colour) {
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    auto vertex = [&](int i) {
        vertices_.push_back({{corners[i].x, corners[i].y, corners[i].z}, {uv[i][0], uv[i][1]}, {colour.r, colour.g, colour.b, colour.a}});
    };
    for (int i : {0, 1, 2, 0, 2, 3}) vertex(i);
}

void FlatBatch::Quad(const Vector3 corners[4], const Color colours[4]) {
    for (int i : {0, 1, 2, 0, 2, 3}) {
        const Color& c = colours[i];
        // One fixed texture coordinate, so the picture adds no variation and only the corner
        // colours blend.
        vertices_.push_back({{corners[i].x, corners[i].y, corners[i].z}, {0.5f, 0.5f}, {c.r, c.g, c.b, c.a}});
    }
}

void FlatBatch::Rect(float x, float y, float w, float h, float u0, float v0, float u1, float v1, Color colour) {
    const Vector3 corners[4] = {{x, y, 0}, {x + w, y, 0}, {x + w, y + h, 0}, {x, y + h, 0}};
    Quad(corners, u0, v0, u1, v1, colour);
}

void FlatBatch::Flush() {
    if (vertices_.empty()) return;
    const GlProgram& program = coloured_ ? gpu_.colourProgram : gpu_.flatProgram;
    // After Begin with WhenGiven the flat program is the one in use, so a first run of plain
    // rectangles switches here.
    if (program_ != program.id()) glUseProgram(program_ = program.id());
    if (!coloured_) {
        glBindTexture(GL_TEXTURE_2D, texture_ ? texture_ : gpu_.white());
        glUniform1f(gpu_.flat.glyph, glyph_ ? 1.0f : 0.0f);
    }
    GLuint buffer = FreshBuffer(GL_ARRAY_BUFFER, vertices_.data(), vertices_.size() * sizeof(FlatVertex));
    const GLsizei stride = sizeof(FlatVertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
    glEnableVertexAttribArray(kColour);
    glVertexAttribPointer(kColour, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, colour)));
    // These vertices carry no normal; an array left enabled by another draw would still be read.
    glDisableVertexAttribArray(kNormal);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    // Switched off again so that later draws do not read colours from the buffer deleted next.
    glDisableVertexAttribArray(kColour);
    glDeleteBuffers(1, &buffer);
    vertices_.clear();
}

}  // namespace runtime::desktop
