// Fixed-function lighting done per vertex on the CPU, as the GL defines it: local viewer off,
// one-sided, every light positional or directional with its attenuation (no spot lights;
// the show has none), colour material following the current colour. The capabilities that
// belong to it are kept here and never reach the GL below, whose own lighting knows only
// directional lights.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "web/glcompat/GLCompatApi.h"
#include "web/glcompat/Lighting.h"
#include "web/glcompat/Recorder.h"

namespace {

// Covers GL_LIGHT0 to GL_LIGHT7. lightNamed maps that enum range to an index, and lightVertex
// walks all eight, skipping the disabled ones.
constexpr int lightCount = 8;

// The defaults are the GL's for every light but light 0: black colours, a directional light along
// +z (w = 0), and no attenuation.
struct Light {
    bool enabled = false;
    GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    GLfloat diffuse[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    GLfloat specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    GLfloat position[4] = {0.0f, 0.0f, 1.0f, 0.0f}; // in eye space
    GLfloat attenuation[3] = {1.0f, 0.0f, 0.0f};    // constant, linear, quadratic
};

// The GL's default material. A shininess of 0 makes lightVertex use a specular factor of 1 instead
// of pow.
struct Material {
    GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    GLfloat diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    GLfloat specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    GLfloat emission[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    GLfloat shininess = 0.0f;
};

// All lighting state sits in one value, so glcompatResetLighting can replace it wholesale with the
// defaults.
struct Lighting {
    bool enabled = false;
    bool normalize = false;
    bool colourMaterial = false;
    GLenum colourMaterialMode = GL_AMBIENT_AND_DIFFUSE;
    GLfloat sceneAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    Light lights[lightCount];
    Material material; // front and back alike: the show lights one side
    // Only light 0 gets white diffuse and specular, as in the GL. Enabling another light without
    // setting its colours adds nothing.
    Lighting()
    {
        const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        std::memcpy(lights[0].diffuse, white, sizeof white);
        std::memcpy(lights[0].specular, white, sizeof white);
    }
};

// One instance for the whole program, created on first use, so it exists before any call reaches
// it.
Lighting& lighting()
{
    static Lighting state;
    return state;
}

void copy4(GLfloat* to, const GLfloat* from)
{
    std::memcpy(to, from, 4 * sizeof(GLfloat));
}

// Copies four values into the material slots that mode names. Any other mode, e.g. GL_SHININESS,
// changes nothing. It serves both colour material and glMaterialfv.
void trackColour(Material& material, GLenum mode, const GLfloat* colour)
{
    switch (mode) {
    case GL_AMBIENT:
        copy4(material.ambient, colour);
        break;
    case GL_DIFFUSE:
        copy4(material.diffuse, colour);
        break;
    case GL_AMBIENT_AND_DIFFUSE:
        copy4(material.ambient, colour);
        copy4(material.diffuse, colour);
        break;
    case GL_SPECULAR:
        copy4(material.specular, colour);
        break;
    case GL_EMISSION:
        copy4(material.emission, colour);
        break;
    default:
        break;
    }
}

Light* lightNamed(GLenum name)
{
    // Relies on GL_LIGHT0 to GL_LIGHT0+7 being consecutive enums. For any other value it returns
    // nullptr, which callers take as "not a light".
    if (name < GL_LIGHT0 || name >= GL_LIGHT0 + lightCount)
        return nullptr;
    return &lighting().lights[name - GL_LIGHT0];
}

// Capabilities kept here; false for every other, which goes to the GL.
bool setOwnCapability(GLenum capability, bool on)
{
    Lighting& state = lighting();
    // Lights are tried first because their enums are not in the switch.
    if (Light* light = lightNamed(capability)) {
        light->enabled = on;
        return true;
    }
    switch (capability) {
    case GL_LIGHTING:
        state.enabled = on;
        return true;
    case GL_NORMALIZE:
        state.normalize = on;
        return true;
    case GL_COLOR_MATERIAL:
        state.colourMaterial = on;
        // Turning colour material on takes the current colour into the material at once, rather
        // than waiting for the next glColor.
        if (on)
            trackColour(state.material, state.colourMaterialMode, glcompatCurrentVertex().colour);
        return true;
    default:
        return false;
    }
}

void modelview(GLfloat m[16])
{
    // Translations, rotations and scales pass through to the GL below, so its modelview is the one
    // in force when this is called.
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
}

void transformPoint(const GLfloat m[16], const GLfloat in[4], GLfloat out[4])
{
    // GL matrices are column-major: element (row, col) is m[4*col + row]. For example, after
    // glTranslatef(1,2,3), m[12..14] = 1,2,3, so the point (0,0,0,1) maps to (1,2,3,1).
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
}

// Normals go by the inverse transpose of the modelview's upper 3x3 (its cofactors over its
// determinant).
void normalMatrix(const GLfloat m[16], GLfloat n[9])
{
    const double a = m[0], b = m[4], c = m[8];
    const double d = m[1], e = m[5], f = m[9];
    const double g = m[2], h = m[6], i = m[10];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A singular matrix, e.g. one scaled by 0, gives all-zero normals instead of dividing by zero.
    // Only emission and ambient then light the vertex. With a uniform scale of 2, det is 8, each
    // diagonal cofactor is 4, and n is 0.5·I: normals come out at half length unless GL_NORMALIZE
    // is on.
    const double s = det != 0.0 ? 1.0 / det : 0.0;
    // Row-major: eye normal x = n[0]*nx + n[1]*ny + n[2]*nz, and so on.
    n[0] = static_cast<GLfloat>((e * i - f * h) * s);
    n[1] = static_cast<GLfloat>((f * g - d * i) * s);
    n[2] = static_cast<GLfloat>((d * h - e * g) * s);
    n[3] = static_cast<GLfloat>((c * h - b * i) * s);
    n[4] = static_cast<GLfloat>((a * i - c * g) * s);
    n[5] = static_cast<GLfloat>((b * g - a * h) * s);
    n[6] = static_cast<GLfloat>((b * f - c * e) * s);
    n[7] = static_cast<GLfloat>((c * d - a * f) * s);
    n[8] = static_cast<GLfloat>((a * e - b * d) * s);
}

float dot3(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void normalise3(float* v)
{
    // A zero-length vector is left as it is, so a zero normal gives zero diffuse rather than NaN.
    const float length = std::sqrt(dot3(v, v));
    if (length > 0.0f) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

void lightVertex(const Lighting& state, const Material& material, const GLfloat eye[4], const float normal[3],
                 GLfloat out[4])
{
    float colour[3];
    for (int k = 0; k < 3; ++k)
        colour[k] = material.emission[k] + material.ambient[k] * state.sceneAmbient[k];
    for (const Light& light : state.lights) {
        if (!light.enabled)
            continue;
        float toLight[3];
        float attenuation = 1.0f;
        // With w ≠ 0 the light is positional: the direction runs from the eye-space vertex to the
        // light, both divided by w. For example, with kc=1, kl=0, kq=0.5 and d=2, the divisor is 3
        // and the attenuation is 1/3. A divisor ≤ 0 drops the light. A directional light uses its
        // position as the direction, with attenuation 1.
        if (light.position[3] != 0.0f) {
            for (int k = 0; k < 3; ++k)
                toLight[k] = light.position[k] / light.position[3] - eye[k] / eye[3];
            const float distance = std::sqrt(dot3(toLight, toLight));
            const float divisor =
                light.attenuation[0] + light.attenuation[1] * distance + light.attenuation[2] * distance * distance;
            attenuation = divisor > 0.0f ? 1.0f / divisor : 0.0f;
        } else {
            for (int k = 0; k < 3; ++k)
                toLight[k] = light.position[k];
        }
        normalise3(toLight);
        const float diffuse = std::max(dot3(normal, toLight), 0.0f);
        float specular = 0.0f;
        if (diffuse > 0.0f) {
            // With the local viewer off, the eye direction is taken as (0,0,1), so the half vector
            // is toLight + (0,0,1). Specular is added only when the surface faces the light.
            float half[3] = {toLight[0], toLight[1], toLight[2] + 1.0f};
            normalise3(half);
            const float facing = std::max(dot3(normal, half), 0.0f);
            specular = material.shininess > 0.0f ? std::pow(facing, material.shininess) : 1.0f;
        }
        for (int k = 0; k < 3; ++k)
            colour[k] += attenuation *
                         (material.ambient[k] * light.ambient[k] + diffuse * material.diffuse[k] * light.diffuse[k] +
                          specular * material.specular[k] * light.specular[k]);
    }
    // Each channel is clamped once, after all lights, so bright lights saturate at 1. Alpha is the
    // material's diffuse alpha.
    for (int k = 0; k < 3; ++k)
        out[k] = std::clamp(colour[k], 0.0f, 1.0f);
    out[3] = std::clamp(material.diffuse[3], 0.0f, 1.0f);
}

} // namespace

void glcompatResetLighting()
{
    // A fresh default value, so light 0 is white again and all capabilities are off.
    lighting() = Lighting{};
}

// Clears only the lighting state and the immediate-mode state; nothing else is reset here.
void glcompatReset()
{
    glcompatResetLighting();
    glcompatResetImmediate();
}

bool glcompatLightingOn()
{
    return lighting().enabled;
}

void glcompatColourChanged(const GLfloat* colour)
{
    Lighting& state = lighting();
    if (state.colourMaterial)
        trackColour(state.material, state.colourMaterialMode, colour);
}

// The modelview is read once per primitive, so every vertex uses the matrix in force at glEnd.
void glcompatLight(std::vector<GlcompatVertex>& vertices)
{
    const Lighting& state = lighting();
    GLfloat m[16];
    modelview(m);
    GLfloat n[9];
    normalMatrix(m, n);
    for (GlcompatVertex& vertex : vertices) {
        const GLfloat position[4] = {vertex.position[0], vertex.position[1], vertex.position[2], 1.0f};
        GLfloat eye[4];
        transformPoint(m, position, eye);
        float normal[3];
        for (int row = 0; row < 3; ++row)
            normal[row] =
                n[3 * row] * vertex.normal[0] + n[3 * row + 1] * vertex.normal[1] + n[3 * row + 2] * vertex.normal[2];
        if (state.normalize)
            normalise3(normal);
        // A per-vertex copy lets colour material apply each vertex's own colour, as captured at
        // glVertex, without changing the shared material.
        Material material = state.material;
        if (state.colourMaterial)
            trackColour(material, state.colourMaterialMode, vertex.colour);
        lightVertex(state, material, eye, normal, vertex.litColour);
    }
}

void glcompat_glEnable(GLenum capability)
{
    // Lighting capabilities stay here and never reach the GL, which therefore draws the pre-lit
    // colours unlit.
    if (!setOwnCapability(capability, true))
        glEnable(capability);
}

void glcompat_glDisable(GLenum capability)
{
    if (!setOwnCapability(capability, false))
        glDisable(capability);
}

GLboolean glcompat_glIsEnabled(GLenum capability)
{
    const Lighting& state = lighting();
    if (const Light* light = lightNamed(capability))
        return light->enabled ? GL_TRUE : GL_FALSE;
    switch (capability) {
    case GL_LIGHTING:
        return state.enabled ? GL_TRUE : GL_FALSE;
    case GL_NORMALIZE:
        return state.normalize ? GL_TRUE : GL_FALSE;
    case GL_COLOR_MATERIAL:
        return state.colourMaterial ? GL_TRUE : GL_FALSE;
    default:
        // Any capability not kept here is asked of the GL.
        return glIsEnabled(capability);
    }
}

// The face is ignored, since one material serves both sides. Slots filled under an earlier mode
// keep their last colour.
void glcompat_glColorMaterial(GLenum, GLenum mode)
{
    Lighting& state = lighting();
    state.colourMaterialMode = mode;
    if (state.colourMaterial)
        trackColour(state.material, mode, glcompatCurrentVertex().colour);
}

// The face is ignored. Every name except GL_SHININESS goes through trackColour, which reads four
// values.
void glcompat_glMaterialfv(GLenum, GLenum name, const GLfloat* values)
{
    Material& material = lighting().material;
    if (name == GL_SHININESS)
        material.shininess = values[0];
    else
        trackColour(material, name, values);
}

void glcompat_glMaterialf(GLenum face, GLenum name, GLfloat value)
{
    // Spreads the scalar to four values so trackColour can read four. For example,
    // glMaterialf(GL_FRONT, GL_SHININESS, 20) sets shininess to 20.
    const GLfloat values[4] = {value, value, value, value};
    glcompat_glMaterialfv(face, name, values);
}

void glcompat_glMateriali(GLenum face, GLenum name, GLint value)
{
    glcompat_glMaterialf(face, name, static_cast<GLfloat>(value));
}

void glcompat_glLightfv(GLenum name, GLenum parameter, const GLfloat* values)
{
    Light* light = lightNamed(name);
    // An enum outside the eight lights is ignored.
    if (light == nullptr)
        return;
    switch (parameter) {
    case GL_AMBIENT:
        copy4(light->ambient, values);
        break;
    case GL_DIFFUSE:
        copy4(light->diffuse, values);
        break;
    case GL_SPECULAR:
        copy4(light->specular, values);
        break;
    case GL_POSITION: {
        // Fixed in eye space by the modelview in force now, as the GL does.
        GLfloat m[16];
        modelview(m);
        // The full vec4 is transformed, so w = 0 stays directional and translation does not move
        // it.
        transformPoint(m, values, light->position);
        break;
    }
    case GL_CONSTANT_ATTENUATION:
        light->attenuation[0] = values[0];
        break;
    case GL_LINEAR_ATTENUATION:
        light->attenuation[1] = values[0];
        break;
    case GL_QUADRATIC_ATTENUATION:
        light->attenuation[2] = values[0];
        break;
    default:
        break;
    }
}

void glcompat_glLightf(GLenum name, GLenum parameter, GLfloat value)
{
    // Passes a single value; the attenuation cases read only values[0].
    glcompat_glLightfv(name, parameter, &value);
}

void glcompat_glLightModelfv(GLenum name, const GLfloat* values)
{
    // Other light-model parameters are ignored; the model stays local-viewer off and one-sided.
    if (name == GL_LIGHT_MODEL_AMBIENT)
        copy4(lighting().sceneAmbient, values);
}
