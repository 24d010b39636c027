// Display lists as recorded calls: a list holds the library's own calls made while it was
// compiled (the calls the show puts in lists: vertices, texture coordinates, colours,
// transformations), replayed in order when it is called.
#include <cstdint>
#include <map>
#include <vector>

#include "web/glcompat/GLCompatApi.h"
#include "web/glcompat/Recorder.h"

namespace {

struct Lists {
    std::map<GLuint, std::vector<std::function<void()>>> recorded;
    GLuint next = 1;
    GLuint compiling = 0;
    bool execute = false;
    GLuint base = 0;
    int depth = 0; // nested calls, bounded as GL bounds them
};

Lists& lists()
{
    static Lists state;
    return state;
}

constexpr int maxCallDepth = 64;

} // namespace

bool glcompatRecord(std::function<void()> call)
{
    Lists& state = lists();
    if (state.compiling == 0)
        return false;
    state.recorded[state.compiling].push_back(std::move(call));
    return !state.execute;
}

GLuint glcompat_glGenLists(GLsizei range)
{
    Lists& state = lists();
    if (range <= 0)
        return 0;
    const GLuint first = state.next;
    state.next += static_cast<GLuint>(range);
    for (GLuint list = first; list < state.next; ++list)
        state.recorded[list];
    return first;
}

void glcompat_glDeleteLists(GLuint list, GLsizei range)
{
    for (GLsizei i = 0; i < range; ++i)
        lists().recorded.erase(list + static_cast<GLuint>(i));
}

GLboolean glcompat_glIsList(GLuint list)
{
    return lists().recorded.count(list) != 0 ? GL_TRUE : GL_FALSE;
}

void glcompat_glNewList(GLuint list, GLenum mode)
{
    Lists& state = lists();
    if (list == 0 || state.compiling != 0)
        return;
    state.recorded[list].clear();
    state.compiling = list;
    state.execute = mode == GL_COMPILE_AND_EXECUTE;
}

void glcompat_glEndList()
{
    lists().compiling = 0;
}

void glcompat_glCallList(GLuint list)
{
    Lists& state = lists();
    const auto found = state.recorded.find(list);
    if (found == state.recorded.end() || state.depth >= maxCallDepth)
        return;
    ++state.depth;
    // A copy: a call in the list may not change the list, but a list may call itself.
    const std::vector<std::function<void()>> calls = found->second;
    for (const auto& call : calls)
        call();
    --state.depth;
}

void glcompat_glCallLists(GLsizei n, GLenum type, const void* names)
{
    for (GLsizei i = 0; i < n; ++i) {
        GLuint name = 0;
        switch (type) {
        case GL_UNSIGNED_BYTE:
            name = static_cast<const std::uint8_t*>(names)[i];
            break;
        case GL_BYTE:
            name = static_cast<GLuint>(static_cast<const std::int8_t*>(names)[i]);
            break;
        case GL_UNSIGNED_SHORT:
            name = static_cast<const std::uint16_t*>(names)[i];
            break;
        case GL_INT:
        case GL_UNSIGNED_INT:
            name = static_cast<const GLuint*>(names)[i];
            break;
        default:
            return;
        }
        glcompat_glCallList(lists().base + name);
    }
}

void glcompat_glListBase(GLuint base)
{
    lists().base = base;
}
