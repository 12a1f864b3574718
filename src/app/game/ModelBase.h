#pragma once

namespace Game::Model {

class GameModelContext;

// Base for model objects that belong to the model context.
class ModelBase {
public:
    explicit ModelBase(GameModelContext& modelContext) : _modelContext(&modelContext) {}
    virtual ~ModelBase() = default;

protected:
    GameModelContext* _modelContext;
};

} // namespace Game::Model
