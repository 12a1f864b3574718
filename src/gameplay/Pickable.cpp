/*
 * Destroys the item's whole game object, not just this component.
 */
#include "gameplay/Pickable.h"

#include "engine/core/World.h"

void Pickable::OnPickup() { GetWorld().Destroy(GetGameObject()); }
