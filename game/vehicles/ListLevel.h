#pragma once
// ListLevel: the parsed level list; element n - 1 belongs to template level n.
#include <vector>

#include "game/vehicles/ButtonLevel.h"

namespace sb {

struct ListLevel {
    std::vector<ButtonLevel> buttonLevel;
};

}  // namespace sb
