/*
 * Saves the clear colour, clear depth and depth write mask, overrides them for one glClear, then
 * restores them.
 */
#include "platform/ClearWithoutTrace.h"

void clearWithoutTrace(GLbitfield buffers, GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    GLfloat clearColour[4];
    GLdouble clearDepth = 1.0;
    GLboolean depthMask = GL_TRUE;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &clearDepth);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glClearColor(red, green, blue, alpha);
    glClearDepth(1.0);
    // glClear honours the depth write mask: with it off, the depth buffer would keep its old
    // values.
    glDepthMask(GL_TRUE);
    glClear(buffers);
    glDepthMask(depthMask);
    glClearDepth(clearDepth);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
}
