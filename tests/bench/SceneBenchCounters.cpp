/*
 * Counts calls to GL and GLU entry points and to three engine request functions by wrapping them
 * at link time: with the linker's --wrap option for a symbol, callers reach the __wrap_ function,
 * which adds one to that kind's slot in a global array and forwards to __real_, the original.
 * callCounts hands out these running totals since program start, and callers take differences
 * between snapshots to get per-frame figures. countedName turns a kind's index into its printable
 * name.
 */
#include "tests/bench/SceneBenchCounters.h"

#include <GL/gl.h>
#include <GL/glu.h>

// A declaration is enough, since the wrapper only passes the object pointer through.
class TextureManager;

namespace {

// One running counter per Counted kind, starting at zero and never reset.
CallCounts counts{};

void count(Counted kind)
{
    ++counts[static_cast<int>(kind)];
}

// Entry i must name Counted kind i; the array's size is countedKinds, so an extra name fails to
// compile while a missing one leaves a trailing null pointer.
const char* const names[countedKinds] = {
    "glEnable",
    "glDisable",
    "glBindTexture",
    "glBegin",
    "glEnd",
    "glVertex3f",
    "glVertex3fv",
    "glVertex2i",
    "glTexCoord2f",
    "glNormal3f",
    "glColor4f",
    "glColor3f",
    "glBlendFunc",
    "glDepthMask",
    "glClear",
    "glClearColor",
    "glMatrixMode",
    "glPushMatrix",
    "glPopMatrix",
    "glLoadIdentity",
    "glTranslatef",
    "glTranslated",
    "glRotatef",
    "glGetFloatv",
    "glGetIntegerv",
    "glLightfv",
    "glLightf",
    "glCallLists",
    "glListBase",
    "glOrtho",
    "glAlphaFunc",
    "gluPerspective",
    "gluNewQuadric",
    "gluDeleteQuadric",
    "gluQuadricNormals",
    "gluQuadricTexture",
    "gluQuadricDrawStyle",
    "gluQuadricOrientation",
    "gluSphere",
    "gluCylinder",
    "stateEnable",
    "stateDisable",
    "TextureManager::bind",
};

} // namespace

const CallCounts& callCounts()
{
    return counts;
}

const char* countedName(int kind)
{
    // No range check: kind must lie in [0, countedKinds).
    return names[kind];
}

// Each wrapper counts the call and hands it to the real function.
#define COUNTED(ret, fn, params, args)                                                                                 \
    ret __real_##fn params;                                                                                            \
    ret __wrap_##fn params                                                                                             \
    {                                                                                                                  \
        count(Counted::fn);                                                                                            \
        return __real_##fn args;                                                                                       \
    }

extern "C" {
// Each wrapper counts under the enumerator spelled like the wrapped function (Counted::fn), so
// every wrapped function needs an enumerator of that name; extern "C" keeps the __wrap_ and
// __real_ names unmangled, as the linker expects.
COUNTED(void, glEnable, (GLenum a), (a))
COUNTED(void, glDisable, (GLenum a), (a))
COUNTED(void, glBindTexture, (GLenum a, GLuint b), (a, b))
COUNTED(void, glBegin, (GLenum a), (a))
COUNTED(void, glEnd, (), ())
COUNTED(void, glVertex3f, (GLfloat a, GLfloat b, GLfloat c), (a, b, c))
COUNTED(void, glVertex3fv, (const GLfloat* a), (a))
COUNTED(void, glVertex2i, (GLint a, GLint b), (a, b))
COUNTED(void, glTexCoord2f, (GLfloat a, GLfloat b), (a, b))
COUNTED(void, glNormal3f, (GLfloat a, GLfloat b, GLfloat c), (a, b, c))
COUNTED(void, glColor4f, (GLfloat a, GLfloat b, GLfloat c, GLfloat d), (a, b, c, d))
COUNTED(void, glColor3f, (GLfloat a, GLfloat b, GLfloat c), (a, b, c))
COUNTED(void, glBlendFunc, (GLenum a, GLenum b), (a, b))
COUNTED(void, glDepthMask, (GLboolean a), (a))
COUNTED(void, glClear, (GLbitfield a), (a))
COUNTED(void, glClearColor, (GLclampf a, GLclampf b, GLclampf c, GLclampf d), (a, b, c, d))
COUNTED(void, glMatrixMode, (GLenum a), (a))
COUNTED(void, glPushMatrix, (), ())
COUNTED(void, glPopMatrix, (), ())
COUNTED(void, glLoadIdentity, (), ())
COUNTED(void, glTranslatef, (GLfloat a, GLfloat b, GLfloat c), (a, b, c))
COUNTED(void, glTranslated, (GLdouble a, GLdouble b, GLdouble c), (a, b, c))
COUNTED(void, glRotatef, (GLfloat a, GLfloat b, GLfloat c, GLfloat d), (a, b, c, d))
COUNTED(void, glGetFloatv, (GLenum a, GLfloat* b), (a, b))
COUNTED(void, glGetIntegerv, (GLenum a, GLint* b), (a, b))
COUNTED(void, glLightfv, (GLenum a, GLenum b, const GLfloat* c), (a, b, c))
COUNTED(void, glLightf, (GLenum a, GLenum b, GLfloat c), (a, b, c))
COUNTED(void, glCallLists, (GLsizei a, GLenum b, const GLvoid* c), (a, b, c))
COUNTED(void, glListBase, (GLuint a), (a))
COUNTED(void, glOrtho, (GLdouble a, GLdouble b, GLdouble c, GLdouble d, GLdouble e, GLdouble f), (a, b, c, d, e, f))
COUNTED(void, glAlphaFunc, (GLenum a, GLclampf b), (a, b))
COUNTED(void, gluPerspective, (GLdouble a, GLdouble b, GLdouble c, GLdouble d), (a, b, c, d))
COUNTED(GLUquadric*, gluNewQuadric, (), ())
COUNTED(void, gluDeleteQuadric, (GLUquadric * a), (a))
COUNTED(void, gluQuadricNormals, (GLUquadric * a, GLenum b), (a, b))
COUNTED(void, gluQuadricTexture, (GLUquadric * a, GLboolean b), (a, b))
COUNTED(void, gluQuadricDrawStyle, (GLUquadric * a, GLenum b), (a, b))
COUNTED(void, gluQuadricOrientation, (GLUquadric * a, GLenum b), (a, b))
COUNTED(void, gluSphere, (GLUquadric * a, GLdouble b, GLint c, GLint d), (a, b, c, d))
COUNTED(void, gluCylinder, (GLUquadric * a, GLdouble b, GLdouble c, GLdouble d, GLint e, GLint f), (a, b, c, d, e, f))

// The caches' request functions, by their linker names: stateEnable(GLenum),
// stateDisable(GLenum) and TextureManager::bind(int).
void __real__Z11stateEnablej(GLenum);
// Inside extern "C", so these names are exactly the mangled C++ symbols; the wrapper is reached
// only when the link wraps that mangled symbol.
void __wrap__Z11stateEnablej(GLenum capability)
{
    count(Counted::stateEnableRequest);
    __real__Z11stateEnablej(capability);
}
void __real__Z12stateDisablej(GLenum);
void __wrap__Z12stateDisablej(GLenum capability)
{
    count(Counted::stateDisableRequest);
    __real__Z12stateDisablej(capability);
}
void __real__ZN14TextureManager4bindEi(TextureManager*, int);
// The object pointer is taken as an explicit first parameter, matching how the member function
// receives its this pointer under the Itanium C++ ABI, and is handed on unchanged.
void __wrap__ZN14TextureManager4bindEi(TextureManager* self, int resourceId)
{
    count(Counted::bindRequest);
    __real__ZN14TextureManager4bindEi(self, resourceId);
}
}
