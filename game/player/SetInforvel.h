#pragma once
// SetInforvel: the player's pending transformation, filled by the request and applied when the old
// model's transformation animation ends. A plain record owned by the controller.
#include <string>

namespace sb {

struct SetInforvel {
    int oldPlayer = 0;   // VehicleId shown when the request was made
    int idPlayer = 0;    // VehicleId requested
    std::string player;  // vehicle label requested
    int Idpath = 0;      // topography saved when the request was made

    void SetInforvelContructor(int old, int id, const std::string& label, int idpath) {
        oldPlayer = old;
        idPlayer = id;
        player = label;
        Idpath = idpath;
    }
};

}  // namespace sb
