#pragma once
// ButtonLevel: the vehicles of one level's three vehicle buttons, as vehicle labels ("vehicle3" may be "").
#include <string>

namespace sb {

struct ButtonLevel {
    int level = 0;
    std::string vehicle1;
    std::string vehicle2;
    std::string vehicle3;
};

}  // namespace sb
