/*
 * Numbers objects from 1 and clears their life flag on destruction.
 */
#include "engine/scene/Object.h"

namespace eng {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : alive_(std::make_shared<bool>(true)), id_(g_nextId++) {}
Object::~Object() { *alive_ = false; }

}  // namespace eng
