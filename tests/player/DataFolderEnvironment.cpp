#include "engine/storage/Storage.h"

#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test of this program gets a data folder of its own (the device id lands there too), never the
// user's, and the folder goes when the test ends.
class FreshDataFolder final : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& /*test*/) override
    {
        _folder = std::make_unique<TestSupport::TempFolder>();
        Engine::Storage::SetPersistentDataPath(_folder->Path());
    }
    void OnTestEnd(const testing::TestInfo& /*test*/) override
    {
        Engine::Storage::SetPersistentDataPath({});
        _folder.reset();
    }

private:
    std::unique_ptr<TestSupport::TempFolder> _folder;
};

[[maybe_unused]] const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshDataFolder);
    return true;
}();

} // namespace
