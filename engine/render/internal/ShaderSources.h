#pragma once
// ShaderSources: the GLSL ES 3.00 sources of the renderer's programs (mesh, sky, blob shadow, UI).
namespace eng::shader_source {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace eng::shader_source
