/*
 * Routes each GL and GLU call named below to its glcompat_ counterpart from GLCompatApi.h by a
 * macro, so code written against the fixed-function API draws through the library without changes.
 * GLCompatApi.h, and the GL headers it pulls in, come in before the macros, so the prototypes
 * declared there keep their real names.
 */
#pragma once
// Included before every source of the browser build (and of the tests that draw through the
// library natively): calls to the functions GLCompatApi.h replaces go to the library instead.
#include "web/glcompat/GLCompatApi.h"

// Only the names in this list are rerouted. Any other GL call, such as glGetFloatv or
// glPushMatrix, goes straight to the GL and is never recorded into the library's display lists.
#define glBegin glcompat_glBegin
#define glCallList glcompat_glCallList
#define glCallLists glcompat_glCallLists
#define glColor3f glcompat_glColor3f
#define glColor4f glcompat_glColor4f
#define glColorMaterial glcompat_glColorMaterial
#define glDeleteLists glcompat_glDeleteLists
#define glDisable glcompat_glDisable
#define glEnable glcompat_glEnable
#define glEnd glcompat_glEnd
#define glEndList glcompat_glEndList
#define glGenLists glcompat_glGenLists
#define glGetDoublev glcompat_glGetDoublev
#define glHint glcompat_glHint
#define glIsEnabled glcompat_glIsEnabled
#define glIsList glcompat_glIsList
#define glLightModelfv glcompat_glLightModelfv
#define glLightf glcompat_glLightf
#define glLightfv glcompat_glLightfv
#define glListBase glcompat_glListBase
#define glMaterialf glcompat_glMaterialf
#define glMaterialfv glcompat_glMaterialfv
#define glMateriali glcompat_glMateriali
#define glNewList glcompat_glNewList
#define glNormal3f glcompat_glNormal3f
#define glRotatef glcompat_glRotatef
#define glScalef glcompat_glScalef
#define glShadeModel glcompat_glShadeModel
#define glTexCoord2f glcompat_glTexCoord2f
#define glTexImage2D glcompat_glTexImage2D
#define glTranslated glcompat_glTranslated
#define glTranslatef glcompat_glTranslatef
#define glVertex2f glcompat_glVertex2f
#define glVertex2i glcompat_glVertex2i
#define glVertex3f glcompat_glVertex3f
#define glVertex3fv glcompat_glVertex3fv
#define gluCylinder glcompat_gluCylinder
#define gluDeleteQuadric glcompat_gluDeleteQuadric
#define gluNewQuadric glcompat_gluNewQuadric
#define gluQuadricDrawStyle glcompat_gluQuadricDrawStyle
#define gluQuadricNormals glcompat_gluQuadricNormals
#define gluQuadricOrientation glcompat_gluQuadricOrientation
#define gluQuadricTexture glcompat_gluQuadricTexture
#define gluSphere glcompat_gluSphere
