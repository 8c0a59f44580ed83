#pragma once
// MiniGameMap: the factory map as read from resources/MiniGame/map.json (format: docs/minigame.md), parsed
// and checked. Every content error is a std::runtime_error naming the file and the element, e.g.
// "MiniGame/map.json: plots[3].opensArea: 7 is not an area (1..3)". Positions on the ground are (x, z).
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Resources;
}

namespace sb {

class MiniGameMap {
public:
    static constexpr const char* kFile = "MiniGame/map.json";
    static constexpr int kPlots = 15;

    // A rectangle on the ground: min and max corners of (x, z).
    struct Rect {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        bool Contains(glm::vec2 p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        }
        glm::vec2 Centre() const { return (min + max) * 0.5f; }
        glm::vec2 Size() const { return max - min; }
    };
    struct Area {
        Rect ground;
        glm::vec2 start{0.0f};      // where the walker starts
        glm::vec2 pile{0.0f};       // the money pile
        std::optional<Rect> fence;  // closes the next area off; every area but the last has one
        glm::vec3 color{0.5f, 0.8f, 0.4f};
    };
    struct Plot {
        int id = 0;
        glm::vec2 site{0.0f};              // centre of the factory
        glm::vec2 pad{0.0f, -7.0f};        // the pay zone, relative to the site
        int area = 0;                      // the area the site lies in
        int opensArea = -1;                // area opened on completion, or -1
        float maxSize = 6;                 // bar length when fully paid
        glm::vec3 size{8.0f, 5.0f, 7.0f};  // factory body: width, height, depth
        glm::vec3 color{0.8f, 0.4f, 0.3f};
        int chimneys = 1;
    };

    std::string source = kFile;
    float walkerSpeed = 15;
    float walkerGravity = -30;
    glm::vec3 cameraOffset{0.0f, 26.0f, -18.0f};
    glm::vec3 cameraLook{0.0f, 0.0f, 4.0f};
    std::vector<Area> areas;
    std::vector<Plot> plots;  // by factory id, 0..14

    // Parses and checks the map's JSON text; `source` names it in messages.
    static MiniGameMap Parse(const std::string& text, const std::string& source = kFile);
    // Reads and parses MiniGame/map.json from the resources folder.
    static MiniGameMap Load(const eng::Resources& resources);
    // The rectangle around every area's ground.
    Rect Bounds() const;
};

}  // namespace sb
