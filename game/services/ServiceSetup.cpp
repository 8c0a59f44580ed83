#include "game/services/ServiceSetup.h"

#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/AttributionManager.h"
#include "game/services/ManagerAds.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/services/RunInter.h"
#include "game/services/ServiceConfig.h"
#include "game/services/ServicesInit.h"

namespace sb {

void ServiceSetup::Build(eng::Scene& scene) {
    const eng::Application& app = scene.engine().app();
    if (ManagerAds::ins && RunInter::ins && AppOpenAdManager::ins &&
        scene.engine().scenes().persistentScene().FindObjectOfType<ServicesInit>(true))
        return;  // set up earlier in this app run
    const ServiceConfig config = ServiceConfig::Load(app.resourcesPath(), app.persistentDataPath());
    // Analytics first, so that every later event reaches the service.
    ServicesInit::Create(scene, config);
    AttributionManager& attribution = AttributionManager::Create(scene, config);
    ManagerAds& ads = ManagerAds::Create(scene, config);
    if (!ads.attribution) ads.attribution = attribution.sdk;
    RunInter::Create(scene);
    AppOpenAdManager::Create(scene, config);
    // After the ad manager: without network it sets the interval as soon as the scene starts.
    RemoteConfigLoader::Create(scene, config);
}

}  // namespace sb
