/*
 * Asks both ad managers; one that does not exist counts as showing nothing.
 */
#include "game/services/FullScreenAd.h"

#include "game/services/AppOpenAdManager.h"
#include "game/services/ManagerAds.h"

namespace sb {

bool FullScreenAd::OnScreen() {
    return (ManagerAds::ins && ManagerAds::ins->IsShowingAd()) ||
           (AppOpenAdManager::ins && AppOpenAdManager::ins->isShowingAd);
}

}  // namespace sb
