/*
 * Destroys each decoration when its move completes; coins also raise onArrived.
 */
#include "game/items/Coin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void Coin::OnMoveComplete() {
    scene().Destroy(gameObject());
    onArrived.Raise();
}

void OnComplete::OnMoveComplete() { scene().Destroy(gameObject()); }
