// The GLU quadrics the show draws, spheres and cylinders, tessellated as GLU does (slices
// around the z axis from +y towards +x, stacks along it, texture s running from 1 to 0
// around) and drawn through the library's immediate mode, so that they are lit per vertex.
#include <cmath>
#include <vector>

#include "web/glcompat/GLCompatApi.h"

struct GLUquadric {
    GLenum normals = GLU_SMOOTH;
    bool texture = false;
    GLenum drawStyle = GLU_FILL;
    GLenum orientation = GLU_OUTSIDE;
};

namespace {

constexpr double pi = 3.14159265358979323846;

// sin and cos of the slice angles, the last equal to the first so that the seam closes.
void sliceAngles(int slices, std::vector<float>& sines, std::vector<float>& cosines)
{
    sines.resize(static_cast<std::size_t>(slices) + 1);
    cosines.resize(static_cast<std::size_t>(slices) + 1);
    for (int i = 0; i < slices; ++i) {
        const double angle = 2.0 * pi * i / slices;
        sines[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(angle));
        cosines[static_cast<std::size_t>(i)] = static_cast<float>(std::cos(angle));
    }
    sines[static_cast<std::size_t>(slices)] = sines[0];
    cosines[static_cast<std::size_t>(slices)] = cosines[0];
}

void normal(const GLUquadric& q, float x, float y, float z)
{
    if (q.normals != GLU_NONE)
        glcompat_glNormal3f(x, y, z);
}

void texCoord(const GLUquadric& q, float s, float t)
{
    if (q.texture)
        glcompat_glTexCoord2f(s, t);
}

// The line styles of a grid of slices by stacks: the rings from firstRing to lastRing, then
// the meridians from pole to pole (or end to end).
template <typename Vertex>
void drawLines(const Vertex& vertex, int slices, int stacks, int firstRing, int lastRing)
{
    for (int j = firstRing; j <= lastRing; ++j) {
        glcompat_glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= slices; ++i)
            vertex(i, j);
        glcompat_glEnd();
    }
    for (int i = 0; i < slices; ++i) {
        glcompat_glBegin(GL_LINE_STRIP);
        for (int j = 0; j <= stacks; ++j)
            vertex(i, j);
        glcompat_glEnd();
    }
}

} // namespace

GLUquadric* glcompat_gluNewQuadric()
{
    return new GLUquadric;
}

void glcompat_gluDeleteQuadric(GLUquadric* quadric)
{
    delete quadric;
}

void glcompat_gluQuadricNormals(GLUquadric* quadric, GLenum normals)
{
    quadric->normals = normals;
}

void glcompat_gluQuadricTexture(GLUquadric* quadric, GLboolean textureCoords)
{
    quadric->texture = textureCoords != GL_FALSE;
}

void glcompat_gluQuadricDrawStyle(GLUquadric* quadric, GLenum drawStyle)
{
    quadric->drawStyle = drawStyle;
}

void glcompat_gluQuadricOrientation(GLUquadric* quadric, GLenum orientation)
{
    quadric->orientation = orientation;
}

void glcompat_gluSphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks)
{
    if (quadric == nullptr || slices < 2 || stacks < 1 || radius < 0.0)
        return;
    const GLUquadric& q = *quadric;
    const bool inside = q.orientation == GLU_INSIDE;
    std::vector<float> sa, ca;
    sliceAngles(slices, sa, ca);
    // Per stack: the ring's radius and height, and the normal's parts.
    std::vector<float> ringRadius(static_cast<std::size_t>(stacks) + 1), ringZ(ringRadius.size());
    std::vector<float> normalXY(ringRadius.size()), normalZ(ringRadius.size());
    for (int j = 0; j <= stacks; ++j) {
        const double angle = pi * j / stacks;
        const auto at = static_cast<std::size_t>(j);
        normalXY[at] = static_cast<float>(inside ? -std::sin(angle) : std::sin(angle));
        normalZ[at] = static_cast<float>(inside ? -std::cos(angle) : std::cos(angle));
        ringRadius[at] = static_cast<float>(radius * std::sin(angle));
        ringZ[at] = static_cast<float>(radius * std::cos(angle));
    }
    ringRadius[0] = 0.0f; // the poles are points
    ringRadius[static_cast<std::size_t>(stacks)] = 0.0f;

    auto vertex = [&](int i, int j) {
        const auto a = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>(j);
        normal(q, sa[a] * normalXY[b], ca[a] * normalXY[b], normalZ[b]);
        texCoord(q, 1.0f - static_cast<float>(i) / slices, 1.0f - static_cast<float>(j) / stacks);
        glcompat_glVertex3f(ringRadius[b] * sa[a], ringRadius[b] * ca[a], ringZ[b]);
    };

    if (q.drawStyle == GLU_FILL) {
        for (int j = 0; j < stacks; ++j) {
            glcompat_glBegin(GL_QUAD_STRIP);
            for (int i = 0; i <= slices; ++i) {
                vertex(i, inside ? j : j + 1);
                vertex(i, inside ? j + 1 : j);
            }
            glcompat_glEnd();
        }
        return;
    }
    if (q.drawStyle == GLU_POINT) {
        glcompat_glBegin(GL_POINTS);
        for (int j = 0; j <= stacks; ++j)
            for (int i = 0; i < slices; ++i)
                vertex(i, j);
        glcompat_glEnd();
        return;
    }
    // GLU_LINE and GLU_SILHOUETTE: the rings between the poles, then the meridians.
    drawLines(vertex, slices, stacks, 1, stacks - 1);
}

void glcompat_gluCylinder(GLUquadric* quadric, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks)
{
    if (quadric == nullptr || slices < 2 || stacks < 1 || base < 0.0 || top < 0.0 || height < 0.0)
        return;
    const GLUquadric& q = *quadric;
    const bool inside = q.orientation == GLU_INSIDE;
    std::vector<float> sa, ca;
    sliceAngles(slices, sa, ca);
    const double delta = base - top;
    const double length = std::sqrt(delta * delta + height * height);
    if (length == 0.0)
        return;
    float normalZ = static_cast<float>(delta / length);
    float normalXY = static_cast<float>(height / length);
    if (inside) {
        normalZ = -normalZ;
        normalXY = -normalXY;
    }

    auto vertex = [&](int i, int j) {
        const auto a = static_cast<std::size_t>(i);
        const float r = static_cast<float>(base - delta * (static_cast<double>(j) / stacks));
        normal(q, sa[a] * normalXY, ca[a] * normalXY, normalZ);
        texCoord(q, 1.0f - static_cast<float>(i) / slices, static_cast<float>(j) / stacks);
        glcompat_glVertex3f(r * sa[a], r * ca[a], static_cast<float>(j * height / stacks));
    };

    if (q.drawStyle == GLU_FILL) {
        for (int j = 0; j < stacks; ++j) {
            glcompat_glBegin(GL_QUAD_STRIP);
            for (int i = 0; i <= slices; ++i) {
                vertex(i, inside ? j + 1 : j);
                vertex(i, inside ? j : j + 1);
            }
            glcompat_glEnd();
        }
        return;
    }
    drawLines(vertex, slices, stacks, 0, stacks);
}
