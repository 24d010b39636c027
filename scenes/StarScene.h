#pragma once
#include <GL/gl.h>

#include "engine/Scene.h"

// "Star": a lit six-pointed star turning inside a textured wire sphere, lit by a point light
// that moves in from behind the viewer; both fade, then the closing picture 150 fades in.
class StarScene : public Scene {
public:
    static constexpr std::int32_t sphereTexture = 141;
    static constexpr std::int32_t closingTexture = 150;

    StarScene() = default;

    std::int32_t init(std::int32_t mode) override;
    std::int32_t render(std::int32_t t) override;
    void release() override;
};

// The star: the corners of a small cube (not drawn) and six spike tips on the axes.
constexpr int starVertexCount = 14;
extern const GLfloat starVertices[starVertexCount][3];
// Four triangles per spike, joining its tip to the edges of one cube face; rows of starVertices.
constexpr int starTriangleCount = 24;
extern const int starTriangles[starTriangleCount][3];
