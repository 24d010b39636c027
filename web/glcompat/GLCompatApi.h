#pragma once
// The fixed-function OpenGL that the show uses and that the browser's GL emulation lacks or
// gets wrong, done in plain C++ over the GL that is there: display lists, whole vertices in
// immediate mode (normal, texture coordinate and colour are state, sent with every vertex),
// GL_QUAD_STRIP, lighting per vertex with point lights, attenuation and colour material,
// pictures stored as RGB from RGBA bytes, and the GLU quadrics. Each function behaves as the
// GL or GLU function of the same name without the prefix; GLCompat.h renames the calls.
//
// One context at a time, on one thread: the state is the library's own and follows the
// context the show is drawing with. glcompatReset() forgets it when a new context comes.
#include <GL/gl.h>
#include <GL/glu.h>

void glcompatReset();

void glcompat_glEnable(GLenum capability);
void glcompat_glDisable(GLenum capability);
GLboolean glcompat_glIsEnabled(GLenum capability);

void glcompat_glBegin(GLenum mode);
void glcompat_glEnd();
void glcompat_glVertex2i(GLint x, GLint y);
void glcompat_glVertex2f(GLfloat x, GLfloat y);
void glcompat_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void glcompat_glVertex3fv(const GLfloat* v);
void glcompat_glNormal3f(GLfloat x, GLfloat y, GLfloat z);
void glcompat_glTexCoord2f(GLfloat s, GLfloat t);
void glcompat_glColor3f(GLfloat r, GLfloat g, GLfloat b);
void glcompat_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);

void glcompat_glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void glcompat_glTranslated(GLdouble x, GLdouble y, GLdouble z);
void glcompat_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void glcompat_glScalef(GLfloat x, GLfloat y, GLfloat z);

void glcompat_glShadeModel(GLenum mode);
void glcompat_glHint(GLenum target, GLenum mode);
void glcompat_glColorMaterial(GLenum face, GLenum mode);
void glcompat_glMaterialf(GLenum face, GLenum name, GLfloat value);
void glcompat_glMateriali(GLenum face, GLenum name, GLint value);
void glcompat_glMaterialfv(GLenum face, GLenum name, const GLfloat* values);
void glcompat_glLightf(GLenum light, GLenum name, GLfloat value);
void glcompat_glLightfv(GLenum light, GLenum name, const GLfloat* values);
void glcompat_glLightModelfv(GLenum name, const GLfloat* values);
void glcompat_glGetDoublev(GLenum name, GLdouble* values);

void glcompat_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                           GLint border, GLenum format, GLenum type, const void* pixels);

GLuint glcompat_glGenLists(GLsizei range);
void glcompat_glDeleteLists(GLuint list, GLsizei range);
GLboolean glcompat_glIsList(GLuint list);
void glcompat_glNewList(GLuint list, GLenum mode);
void glcompat_glEndList();
void glcompat_glCallList(GLuint list);
void glcompat_glCallLists(GLsizei n, GLenum type, const void* lists);
void glcompat_glListBase(GLuint base);

GLUquadric* glcompat_gluNewQuadric();
void glcompat_gluDeleteQuadric(GLUquadric* quadric);
void glcompat_gluQuadricNormals(GLUquadric* quadric, GLenum normals);
void glcompat_gluQuadricTexture(GLUquadric* quadric, GLboolean textureCoords);
void glcompat_gluQuadricDrawStyle(GLUquadric* quadric, GLenum drawStyle);
void glcompat_gluQuadricOrientation(GLUquadric* quadric, GLenum orientation);
void glcompat_gluSphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks);
void glcompat_gluCylinder(GLUquadric* quadric, GLdouble base, GLdouble top, GLdouble height, GLint slices,
                          GLint stacks);
