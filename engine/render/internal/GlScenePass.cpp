/*
 * Draws a prepared DrawList with instanced GL calls. All shape vertices are uploaded once into one
 * static buffer, and each kind is later found by its vertex range; instance data is streamed into
 * a second buffer every frame that has any. A frame goes sky, opaque runs, blob shadows, blended
 * runs, each stage relying on the depth and blend state left by the one before. Every draw adds to
 * the caller's RenderStats, which is not reset here.
 */
#include "engine/render/internal/GlScenePass.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/render/internal/Mesh.h"
#include "engine/render/internal/ShaderSources.h"

namespace eng {

namespace {
// Locations 2 to 5 must stay consecutive and in the order of InstanceData's row0, row1, row2 and
// color, because the loops below step through them.
constexpr GLuint kPosition = 0, kNormal = 1, kRow0 = 2, kColor = 5;
constexpr int kDiscSegments = 24;
}  // namespace

GlScenePass::GlScenePass()
    : mesh_("mesh", shader_source::kMeshVertex, shader_source::kMeshFragment),
      sky_("sky", shader_source::kSkyVertex, shader_source::kSkyFragment),
      shadow_("blob shadow", shader_source::kShadowVertex, shader_source::kShadowFragment),
      meshVbo_(GlBuffer::Create()),
      instanceVbo_(GlBuffer::Create()),
      meshVao_(GlVertexArray::Create()),
      skyVao_(GlVertexArray::Create()) {
    // These lists fill the uniform structs by position, so their order must match the order of the
    // fields.
    meshU_ = {mesh_.Uniform("u_viewProjection"), mesh_.Uniform("u_toLight"),
              mesh_.Uniform("u_lightColor"),     mesh_.Uniform("u_ambientSky"),
              mesh_.Uniform("u_ambientGround"),  mesh_.Uniform("u_cameraPos"),
              mesh_.Uniform("u_fogColor"),       mesh_.Uniform("u_fog")};
    skyU_ = {sky_.Uniform("u_inverseViewProjection"), sky_.Uniform("u_skyTop"), sky_.Uniform("u_skyHorizon")};
    shadowU_ = {shadow_.Uniform("u_viewProjection"), shadow_.Uniform("u_cameraPos"),
                shadow_.Uniform("u_fog")};
    UploadMeshes();
}

// Joins the vertices of every mesh kind and then the shadow disc into one array. Ranges count
// vertices, not bytes: if the first kind had 36 vertices, the second would start at 36.
void GlScenePass::UploadMeshes() {
    std::vector<MeshVertex> all;
    for (int k = 0; k < kMeshKindCount; ++k) {
        Mesh m = Mesh::Build(static_cast<MeshKind>(k));
        ranges_[k] = {static_cast<int>(all.size()), m.vertexCount()};
        all.insert(all.end(), m.vertices().begin(), m.vertices().end());
    }
    Mesh disc = Mesh::BuildDisc(kDiscSegments);
    disc_ = {static_cast<int>(all.size()), disc.vertexCount()};
    all.insert(all.end(), disc.vertices().begin(), disc.vertices().end());

    // The vertex array remembers these attribute settings and the buffer behind each pointer, so
    // Draw only has to bind meshVao_ to get positions and normals back.
    glBindVertexArray(meshVao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(MeshVertex)), all.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_.id());
    for (GLuint a = kRow0; a <= kColor; ++a) {
        glEnableVertexAttribArray(a);
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        // Their pointers are set later, by PointInstancesAt.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

// GLES 3.0 has no base instance, so each run re-points the instance attributes at its first instance.
void GlScenePass::PointInstancesAt(int firstInstance) {
    // The pointer is really a byte offset into the bound buffer: at 64 bytes per instance,
    // instance 10 starts at 640 and its colour at 688. Both meshVao_ and instanceVbo_ must be
    // bound when this runs.
    const char* base =
        reinterpret_cast<const char*>(static_cast<uintptr_t>(firstInstance) * sizeof(InstanceData));
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kRow0 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              base + i * sizeof(glm::vec4));
}

// Issues one draw call per run with whatever program, blend and depth state the caller has set, so
// opaque and blended runs share it. A 36-vertex mesh drawn 10 times counts as 36 / 3 * 10 = 120
// triangles.
void GlScenePass::DrawRuns(const std::vector<DrawRun>& runs, RenderStats& stats) {
    for (const DrawRun& run : runs) {
        const Range& r = ranges_[static_cast<int>(run.kind)];
        PointInstancesAt(run.first);
        glDrawArraysInstanced(GL_TRIANGLES, r.first, r.count, run.count);
        ++stats.drawCalls;
        stats.triangles += r.count / 3 * run.count;
        stats.instances += run.count;
    }
}

void GlScenePass::Draw(const DrawList& list, int width, int height, RenderStats& stats) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // The write masks and the scissor test also limit glClear, so they are reset before either
    // clear below.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!list.hasCamera) {
        // Nothing to look through: a plain dark screen (the UI may still draw on it).
        glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glClear(GL_DEPTH_BUFFER_BIT);

    // Sky: every pixel is covered, so no colour clear is needed.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    glUniformMatrix4fv(skyU_.inverseViewProjection, 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(list.viewProjection)));
    glUniform3fv(skyU_.skyTop, 1, glm::value_ptr(glm::vec3(list.skyTop)));
    glUniform3fv(skyU_.skyHorizon, 1, glm::value_ptr(glm::vec3(list.skyHorizon)));
    // No attributes are set up in this vertex array; the single sky triangle is drawn without
    // vertex data from a buffer.
    glBindVertexArray(skyVao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;

    // With no instances there is nothing to stream, and the frame ends with depth test, blending
    // and culling off.
    if (list.instances.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_.id());
    // The whole list goes up in one write, since opaque, blended and shadow draws all index into
    // the same instance array. instanceCapacity_ carries the buffer's size from frame to frame.
    StreamInto(GL_ARRAY_BUFFER, list.instances.data(), list.instances.size() * sizeof(InstanceData),
               instanceCapacity_);

    // Packs start, inverse length and an on/off flag: fog from 20 to 120 gives (20, 0.01, 1).
    // DrawListBuilder turns fog on only when fogEnd exceeds fogStart, which keeps the divisor
    // above zero.
    glm::vec3 fog(list.fogStart, list.fog ? 1.0f / (list.fogEnd - list.fogStart) : 0.0f,
                  list.fog ? 1.0f : 0.0f);
    glBindVertexArray(meshVao_.id());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view is left-handed (a mirror of GL's), so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);

    mesh_.Use();
    glUniformMatrix4fv(meshU_.viewProjection, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
    // The list stores the way the light travels, while the shader takes the way back to it: light
    // going straight down (0, -1, 0) becomes (0, 1, 0).
    glm::vec3 toLight = -glm::normalize(list.light.direction);
    glUniform3fv(meshU_.toLight, 1, glm::value_ptr(toLight));
    glm::vec3 lightColor = list.light.color * list.light.intensity;
    glUniform3fv(meshU_.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(meshU_.ambientSky, 1, glm::value_ptr(list.light.ambientSky));
    glUniform3fv(meshU_.ambientGround, 1, glm::value_ptr(list.light.ambientGround));
    glUniform3fv(meshU_.cameraPos, 1, glm::value_ptr(list.cameraPosition));
    glUniform3fv(meshU_.fogColor, 1, glm::value_ptr(glm::vec3(list.fogColor)));
    glUniform3fv(meshU_.fog, 1, glm::value_ptr(fog));
    DrawRuns(list.opaqueRuns, stats);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending does not thin out an opaque target: source alpha
    // 0.5 over 1 gives 0.5 + 1 * 0.5 = 1. With the colour factors it would drop to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended shapes are still tested against opaque depth but write none, so they cannot hide one
    // another; their order in the list decides the result.
    glDepthMask(GL_FALSE);

    // Shadows come last in the instance array but are drawn before the blended shapes, so a
    // see-through shape in front of a shadow blends over it.
    if (list.shadowCount > 0) {
        shadow_.Use();
        glUniformMatrix4fv(shadowU_.viewProjection, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
        glUniform3fv(shadowU_.cameraPos, 1, glm::value_ptr(list.cameraPosition));
        glUniform3fv(shadowU_.fog, 1, glm::value_ptr(fog));
        PointInstancesAt(list.shadowFirst);
        glDrawArraysInstanced(GL_TRIANGLES, disc_.first, disc_.count, list.shadowCount);
        ++stats.drawCalls;
        stats.triangles += disc_.count / 3 * list.shadowCount;
        stats.shadows += list.shadowCount;
    }

    if (!list.blendedRuns.empty()) {
        // The shadow program may be current here. Uniform values stay with their program, so those
        // set for the opaque runs still hold.
        mesh_.Use();
        DrawRuns(list.blendedRuns, stats);
    }
    // Later drawing should not inherit the blended state, and a depth mask left off would also
    // block depth clears.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng
