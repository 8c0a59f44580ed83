#pragma once
// LocalAttribution: the local attribution service. It keeps an install record in the data folder
// (attribution/install.json: a device id, the install time and the count of sessions): the first start on
// an install reports an organic attribution, every start reports a session, and a record that cannot be
// written reports a failed session. Ad-revenue records go to the service's log. Callbacks run from Poll.
#include <functional>
#include <string>
#include <vector>

#include "game/services/AttributionService.h"

namespace sb {

class LocalAttribution : public AttributionService {
public:
    static constexpr const char* kFolder = "attribution";
    static constexpr const char* kRecordName = "install.json";

    explicit LocalAttribution(std::string dataPath);

    void Start(Config config) override;
    void TrackAdRevenue(const AdRevenue& record) override;
    void Poll() override;

    bool started() const { return started_; }
    int revenueRecords() const { return revenueRecords_; }
    double revenueTotal() const { return revenueTotal_; }

private:
    void Write(LogLevel level, const std::string& line) const;

    std::string dataPath_;
    Config config_;
    bool started_ = false;
    std::vector<std::function<void()>> due_;
    int revenueRecords_ = 0;
    double revenueTotal_ = 0;
};

}  // namespace sb
