/*
 * Small wrappers that read GL state through glGetIntegerv, glGetFloatv and glGetBooleanv and
 * return it by value, so a scene test can compare it in one expression.
 */
#pragma once
#include <GL/gl.h>

#include <array>

// GL state queries the scene tests compare against.
struct MatrixDepths {
    GLint projection;
    GLint modelview;
    // Defaulted equality lets one EXPECT_EQ compare both stack depths taken before and after a
    // render.
    bool operator==(const MatrixDepths&) const = default;
};

inline MatrixDepths matrixDepths()
{
    MatrixDepths depths{};
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depths.projection);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depths.modelview);
    return depths;
}

inline GLint integerState(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

inline std::array<GLfloat, 4> floatState4(GLenum name)
{
    std::array<GLfloat, 4> value{};
    glGetFloatv(name, value.data());
    return value;
}

inline bool depthMaskOn()
{
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    return mask == GL_TRUE;
}
