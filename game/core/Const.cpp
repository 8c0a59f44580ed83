/*
 * Routes the game's random numbers through one replaceable source, which is borrowed and not
 * owned.
 */
#include "game/core/Const.h"

#include "engine/app/Random.h"

namespace sb {
namespace {

eng::Random* current = nullptr;

eng::Random& Fallback() {
    // Created on first use and kept afterwards, so later draws continue its sequence instead of
    // restarting it.
    static eng::Random fallback(1);
    return fallback;
}

}  // namespace

void Const::SetRandom(eng::Random* random) { current = random; }

eng::Random& Const::GetRandomSource() { return current ? *current : Fallback(); }

float Const::RandomInt(float start, float finish) { return GetRandomSource().Range(start, finish); }

int Const::RandomInt2(int start, int finish) { return GetRandomSource().RangeInt(start, finish); }

}  // namespace sb
