#include "engine/ui/UiSystem.h"
namespace eng {
void UiSystem::ProcessInput(Input&, SceneManager&) {}
}  // namespace eng
