#include "PopupFixture.h"

#include "support/PresentationFixture.h"

#include "popups/PopupManagerProvider.h"

#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Debug.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/ResourceStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace PopupTests {
namespace {

using Corvane::PopupController::PopupManagerProvider;

// The game's own popup manager: the presentation context makes it, it takes over the scene's parent
// whichever came first, and disposal starts closing what is open.
class PresentationPopups : public PopupFixture {
protected:
    PresentationPopups()
    {
        Engine::RegisterRenderLoaders(store);
        Engine::RegisterAudioClipLoader(store);
    }

    void StartContext() { presentation = std::make_unique<Testing::PresentationFixture>(world, store); }

    // The game's own assets: the context's asset manager loads them at once.
    Engine::ResourceStore store;
    std::unique_ptr<Testing::PresentationFixture> presentation;
};

TEST_F(PresentationPopups, TheContextsManagerTakesOverAParentThatCameFirst)
{
    auto& parent = BuildParent();
    StartContext();
    auto& manager = presentation->Context().PopupManager();
    EXPECT_EQ(PopupManagerProvider::ActiveManager(), &manager);
    EXPECT_EQ(manager.GetPopupParentBehaviour(), &parent);
    manager.Open<PopupA>();
    EXPECT_TRUE(manager.IsVisible<PopupA>());
}

TEST_F(PresentationPopups, DisposalStartsClosingTheOpenPopups)
{
    StartContext();
    BuildParent();
    auto& manager = presentation->Context().PopupManager();
    auto& a = manager.Open<PopupA>();
    auto& b = manager.Open<PopupB>();
    presentation->Context().Dispose();
    EXPECT_TRUE(a.IsClosing());
    EXPECT_TRUE(b.IsClosing());
}

TEST_F(PresentationPopups, DisposalWithoutAParentFailsQuietly)
{
    StartContext();
    const Engine::LogCapture capture;
    EXPECT_NO_THROW(presentation->Context().Dispose());
    EXPECT_TRUE(capture.Entries().empty());
}

} // namespace
} // namespace PopupTests
