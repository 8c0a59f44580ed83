#pragma once
// Path_Speed_Player: one element of a speed array: the vehicle's base speed on the topography at its
// position; "path" is the terrain's name for the content author.
#include <string>

namespace sb {

struct Path_Speed_Player {
    std::string path;
    int speed = 0;
};

}  // namespace sb
