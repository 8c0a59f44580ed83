#pragma once
// BuildFactory: the build plot of one factory. The walker standing on it pays in the carried money 100 at a
// time, every 0.1 s; the paid share is saved at once and drawn as a bar. The last payment completes the
// factory: coins, the next plot, maybe a new area, the cloud and the rising factory.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Text;
}

namespace sb {

class BuildFactory : public eng::Component {
public:
    static constexpr int kFactoryCount = 15;
    static constexpr float kPayGap = 0.1f;
    static constexpr float kBarTime = 0.4f;

    // Price of factory id (0..14): (50 id + 350) id + 600, twenty times that for the last one.
    static int PriceOf(int id);
    // Coins paid when factory id is complete: id (5 id + 15) + 200.
    static int CoinsOf(int id);

    int MaxMoney = 600;                        // price
    int Money = 0;                             // still to pay
    bool checkGet = false;                     // the walker stands in the zone
    eng::Handle<eng::GameObject> NextFactory;  // the next plot, shown on completion
    eng::Handle<eng::GameObject> sr;           // the progress bar: its local scale y is the drawn height
    float maxSize = 26;                        // bar height when fully paid
    float height = 0;                          // bar height now
    int index = 0;                             // bills paid in
    eng::Handle<eng::GameObject> line;         // the plot's marker, hidden on completion
    eng::Handle<eng::Text> txtCoin;            // money still to pay
    int idMap = 0;                             // area opened on completion when CheckConverMap
    int idFactory = 0;                         // 0..14
    bool CheckConverMap = false;
    eng::Handle<eng::GameObject> target;  // where paid bills fly

    // Eases the bar to the share of the price that `bills` bills pay, over 0.4 s.
    void SetLoading(int bills);

    void Start() override;
    void OnTriggerEnter(eng::GameObject& other) override;
    void OnTriggerExit(eng::GameObject& other) override;

private:
    eng::Routine Pay();
    void Complete();
    void ApplyHeight();
};

}  // namespace sb
