#pragma once
// GlScenePass: draws a DrawList with GLES 3.0: the sky gradient, the opaque shapes (one instanced draw
// call per mesh kind), the blob shadows and the blended shapes. Owns its programs and buffers; needs a
// current GL context for its whole life.
#include <array>

#include "engine/render/MeshKind.h"
#include "engine/render/RenderStats.h"
#include "engine/render/internal/DrawList.h"
#include "engine/render/internal/GlHandle.h"
#include "engine/render/internal/ShaderProgram.h"

namespace eng {

class GlScenePass {
public:
    // Throws std::runtime_error when a shader does not build.
    GlScenePass();

    // Clears the viewport and draws; adds its draw calls and triangles to `stats`.
    void Draw(const DrawList& list, int width, int height, RenderStats& stats);

private:
    struct Range {
        int first = 0;
        int count = 0;
    };
    void UploadMeshes();
    void PointInstancesAt(int firstInstance);
    void DrawRuns(const std::vector<DrawRun>& runs, RenderStats& stats);

    ShaderProgram mesh_;
    ShaderProgram sky_;
    ShaderProgram shadow_;
    GlBuffer meshVbo_;
    GlBuffer instanceVbo_;
    GlVertexArray meshVao_;
    GlVertexArray skyVao_;
    std::array<Range, kMeshKindCount> ranges_{};
    Range disc_;
    size_t instanceCapacity_ = 0;

    struct {
        GLint viewProjection, toLight, lightColor, ambientSky, ambientGround, cameraPos, fogColor, fog;
    } meshU_{};
    struct {
        GLint inverseViewProjection, skyTop, skyHorizon;
    } skyU_{};
    struct {
        GLint viewProjection, cameraPos, fog;
    } shadowU_{};
};

}  // namespace eng
