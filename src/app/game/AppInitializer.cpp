/*
 * Creates the application from its template, then schedules the start-up graphics for removal if
 * they are set.
 */
#include "app/game/AppInitializer.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

void AppInitializer::InstantiateAppContext()
{
    GetWorld().Instantiate(*ApplicationContextTemplate);
    if (GraphicsRoot) {
        GetWorld().Destroy(*GraphicsRoot, 1.0F);
    }
}
