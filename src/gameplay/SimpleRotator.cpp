/*
 * Scales the turn by frame time, so speed is independent of frame rate.
 */
#include "gameplay/SimpleRotator.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

void SimpleRotator::Update()
{
    if (Target) {
        Target->Rotate(Eulers * GetWorld().GetTime().DeltaTime());
    }
}
