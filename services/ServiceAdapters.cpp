/*
 * Start touches the ad and purchase controllers and then begins the configuration fetch; Update
 * polls that fetch every frame.
 */
#include "services/ServiceAdapters.h"

#include "services/ads/AdsController.h"
#include "services/ads/Purchaser.h"
#include "services/config/RemoteConfig.h"

void ServiceAdapters::Start() {
    AdsController::Get();
    Purchaser::Get();  // finishes a purchase a kill interrupted
    RemoteConfig::StartFetch();
}

void ServiceAdapters::Update() { RemoteConfig::PollFetch(); }
