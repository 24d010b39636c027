// Immediate mode with whole vertices. Between glBegin and glEnd each vertex takes the
// current normal, texture coordinate and colour; at glEnd the primitive goes to the GL with
// every attribute given for every vertex, lit here when lighting is on (the GL below then
// draws unlit), and quads and quad strips go as triangles.
#include <vector>

#include "web/glcompat/GLCompatApi.h"
#include "web/glcompat/Lighting.h"
#include "web/glcompat/Recorder.h"

namespace {

struct Immediate {
    bool inside = false;
    GLenum mode = GL_TRIANGLES;
    GlcompatVertex current;
    std::vector<GlcompatVertex> vertices;
};

Immediate& immediate()
{
    static Immediate state;
    return state;
}

// Quads and quad strips go as triangles, each quad a b c d (in its order round the quad)
// split along a-c as Mesa splits it: the colours, interpolated across each triangle, then
// come out as they do there (another diagonal gives another picture of a lit quad).
GLenum triangulated(GLenum mode, std::size_t count, std::vector<int>& order)
{
    const int n = static_cast<int>(count);
    auto quad = [&](int a, int b, int c, int d) { order.insert(order.end(), {a, b, c, a, c, d}); };
    if (mode == GL_QUADS) {
        for (int i = 0; i + 3 < n; i += 4)
            quad(i, i + 1, i + 2, i + 3);
        return GL_TRIANGLES;
    }
    if (mode == GL_QUAD_STRIP) {
        for (int i = 0; i + 3 < n; i += 2)
            quad(i, i + 1, i + 3, i + 2);
        return GL_TRIANGLES;
    }
    for (int i = 0; i < n; ++i)
        order.push_back(i);
    return mode;
}

void addVertex(GLfloat x, GLfloat y, GLfloat z)
{
    Immediate& state = immediate();
    GlcompatVertex vertex = state.current;
    vertex.position[0] = x;
    vertex.position[1] = y;
    vertex.position[2] = z;
    state.vertices.push_back(vertex);
}

} // namespace

void glcompatResetImmediate()
{
    immediate() = Immediate{};
}

const GlcompatVertex& glcompatCurrentVertex()
{
    return immediate().current;
}

void glcompat_glBegin(GLenum mode)
{
    if (glcompatRecord([=] { glcompat_glBegin(mode); }))
        return;
    Immediate& state = immediate();
    state.inside = true;
    state.mode = mode;
    state.vertices.clear();
}

void glcompat_glEnd()
{
    if (glcompatRecord([] { glcompat_glEnd(); }))
        return;
    Immediate& state = immediate();
    if (!state.inside)
        return;
    state.inside = false;
    if (state.vertices.empty())
        return;
    const bool lit = glcompatLightingOn();
    if (lit)
        glcompatLight(state.vertices);
    std::vector<int> order;
    const GLenum mode = triangulated(state.mode, state.vertices.size(), order);
    glBegin(mode);
    for (const int index : order) {
        const GlcompatVertex& vertex = state.vertices[static_cast<std::size_t>(index)];
        glTexCoord2f(vertex.texCoord[0], vertex.texCoord[1]);
        const GLfloat* colour = lit ? vertex.litColour : vertex.colour;
        glColor4f(colour[0], colour[1], colour[2], colour[3]);
        glVertex3f(vertex.position[0], vertex.position[1], vertex.position[2]);
    }
    glEnd();
    // The GL's own current colour ends as the library's, for anything drawn without it.
    const GLfloat* colour = state.current.colour;
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
}

void glcompat_glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (glcompatRecord([=] { glcompat_glVertex3f(x, y, z); }))
        return;
    if (immediate().inside)
        addVertex(x, y, z);
}

void glcompat_glVertex2i(GLint x, GLint y)
{
    glcompat_glVertex3f(static_cast<GLfloat>(x), static_cast<GLfloat>(y), 0.0f);
}

void glcompat_glVertex2f(GLfloat x, GLfloat y)
{
    glcompat_glVertex3f(x, y, 0.0f);
}

void glcompat_glVertex3fv(const GLfloat* v)
{
    glcompat_glVertex3f(v[0], v[1], v[2]);
}

void glcompat_glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (glcompatRecord([=] { glcompat_glNormal3f(x, y, z); }))
        return;
    GLfloat* normal = immediate().current.normal;
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
}

void glcompat_glTexCoord2f(GLfloat s, GLfloat t)
{
    if (glcompatRecord([=] { glcompat_glTexCoord2f(s, t); }))
        return;
    immediate().current.texCoord[0] = s;
    immediate().current.texCoord[1] = t;
}

void glcompat_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    if (glcompatRecord([=] { glcompat_glColor4f(r, g, b, a); }))
        return;
    GLfloat* colour = immediate().current.colour;
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    colour[3] = a;
    glcompatColourChanged(colour);
    if (!immediate().inside)
        glColor4f(r, g, b, a);
}

void glcompat_glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    glcompat_glColor4f(r, g, b, 1.0f);
}

void glcompat_glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    if (glcompatRecord([=] { glcompat_glTranslatef(x, y, z); }))
        return;
    glTranslatef(x, y, z);
}

void glcompat_glTranslated(GLdouble x, GLdouble y, GLdouble z)
{
    glcompat_glTranslatef(static_cast<GLfloat>(x), static_cast<GLfloat>(y), static_cast<GLfloat>(z));
}

void glcompat_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    if (glcompatRecord([=] { glcompat_glRotatef(angle, x, y, z); }))
        return;
    glRotatef(angle, x, y, z);
}

void glcompat_glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    if (glcompatRecord([=] { glcompat_glScalef(x, y, z); }))
        return;
    glScalef(x, y, z);
}
