#pragma once
// AnalyticsService: what the game asks of an analytics service: a dependency check, a collection switch
// and events with parameters. AnalyticsEvents is its only caller; LocalAnalytics serves locally.
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/services/DependencyStatus.h"

namespace sb {

class AnalyticsService {
public:
    using Value = std::variant<std::string, double>;
    // In the order the event gives them.
    using Params = std::vector<std::pair<std::string, Value>>;

    virtual ~AnalyticsService() = default;

    // `done` runs later, on the main thread (from Poll).
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    // Records the event at once; it never waits for the network.
    virtual void LogEvent(const std::string& name, const Params& params) = 0;
    // Main thread, every frame: runs finished asynchronous work and moves the upload on.
    virtual void Poll() = 0;
};

}  // namespace sb
