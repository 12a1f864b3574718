#include "engine/storage/Storage.h"

#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test of this program writes into its own data folder (the device id lands there too), never
// into the user's.
class DataFolderEnvironment final : public testing::Environment {
public:
    void SetUp() override
    {
        _folder = std::make_unique<TestSupport::TempFolder>();
        Engine::Storage::SetPersistentDataPath(_folder->Path());
    }
    void TearDown() override
    {
        Engine::Storage::SetPersistentDataPath({});
        _folder.reset();
    }

private:
    std::unique_ptr<TestSupport::TempFolder> _folder;
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new DataFolderEnvironment);

} // namespace
