#pragma once

#include "engine/core/Ref.h"
#include "gameplay/LaneItemGenerator.h"
#include "gameplay/LaneItemType.h"

// One entry of a placer's generators: the kind and the generator that makes it.
struct LaneItemGeneratorType final {
    ::LaneItemType LaneItemType = ::LaneItemType::Coin;
    Engine::Ref<::LaneItemGenerator> LaneItemGenerator;
};
