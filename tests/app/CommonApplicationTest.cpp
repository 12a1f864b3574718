/*
 * These tests check how the application adds, finds, ticks and disposes its contexts, and which
 * certificate errors its validation callback lets through. The numbered contexts write a line to a
 * journal for each call they get, so comparing one list of strings proves both which calls were
 * made and in what order. The journal is a global pointer that the fixture aims at its own list,
 * so these contexts may only run while a fixture is alive.
 */
#include "app/CommonApplication.h"

#include "engine/core/World.h"
#include "engine/net/TestCertificates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ::testing::ElementsAre;

// AddContext is given only a type here, so the contexts cannot be handed the list and reach it
// through this pointer. They do not check it for null.
std::vector<std::string>* journal = nullptr;

// Each N makes a separate type, which matters because the application looks contexts up by type.
// It also gives each N its own static hook.
template <int N>
class TestContext : public Corvane::Common::ModuleContext, public Corvane::Common::IUpdateContext {
public:
    void Init() override
    {
        journal->push_back("init " + std::to_string(N));
        if (onInit) {
            onInit(*this);
        }
    }
    void Dispose() override { journal->push_back("dispose " + std::to_string(N)); }
    void TickUpdate() override { journal->push_back("tick " + std::to_string(N)); }
    // Static, so a test can set it before the context exists.
    static inline std::function<void(ModuleContext&)> onInit;
};

// Not an IUpdateContext, so a tick passes it by while disposal still reaches it in its turn.
class PlainContext final : public Corvane::Common::ModuleContext {
public:
    void Init() override {}
    void Dispose() override { journal->push_back("dispose plain"); }
};

class CommonApplicationTest : public ::testing::Test {
protected:
    CommonApplicationTest() { journal = &lines; }
    ~CommonApplicationTest() override
    {
        // The hook captures locals of a test by reference. Left set, it would be called by the
        // next test that adds this type, after those locals are gone.
        TestContext<2>::onInit = nullptr;
        // This body runs before the members are destroyed, so no context may write to the journal
        // from the application's own destruction.
        journal = nullptr;
    }
    std::vector<std::string> lines;
    Engine::World world;
    Corvane::Common::CommonApplication application{world};
};

TEST_F(CommonApplicationTest, TicksAndDisposesInTheOrderContextsWereAdded)
{
    application.AddContext<TestContext<1>>();
    application.AddContext<PlainContext>();
    application.AddContext<TestContext<2>>();
    application.TickUpdate();
    application.Dispose();
    EXPECT_THAT(lines, ElementsAre("init 1", "init 2", "tick 1", "tick 2", "dispose 1", "dispose plain", "dispose 2"));
    EXPECT_THROW((void)application.GetContext<TestContext<1>>(), std::out_of_range);
}

TEST_F(CommonApplicationTest, AContextIsNotFoundDuringItsOwnInit)
{
    application.AddContext<TestContext<1>>();
    bool sawEarlier = false;
    // Starts as true, so the final check passes only if the catch block really ran.
    bool sawItself = true;
    TestContext<2>::onInit = [&](Corvane::Common::ModuleContext& context) {
        auto& app = *context.GetApplication();
        // ShareContext reports a missing context with null, where GetContext throws.
        sawEarlier = app.ShareContext<TestContext<1>>() != nullptr && app.ShareContext<TestContext<2>>() == nullptr;
        try {
            (void)app.GetContext<TestContext<2>>();
        } catch (const std::out_of_range&) {
            sawItself = false;
        }
    };
    application.AddContext<TestContext<2>>();
    EXPECT_TRUE(sawEarlier);
    EXPECT_FALSE(sawItself);
}

TEST_F(CommonApplicationTest, AddingATypeAgainReplacesItWithoutDisposing)
{
    auto& first = application.AddContext<TestContext<1>>();
    auto& second = application.AddContext<TestContext<1>>();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(&application.GetContext<TestContext<1>>(), &second);
    EXPECT_THAT(lines, ElementsAre("init 1", "init 1"));
    application.DisposeContext<TestContext<1>>();
    // The second call finds nothing to dispose: the journal shows one dispose line for two added
    // contexts, so the replaced one was not kept behind the new one.
    application.DisposeContext<TestContext<1>>();
    EXPECT_THAT(lines, ElementsAre("init 1", "init 1", "dispose 1"));
}

// Every case uses the same leaf, chain and sender, so only the error flags can change the answer.
// The flags are bits that can be set together, hence the case that combines two of them.
TEST(CertificateRule, AcceptsOnlyCleanOrStrictlyRebuiltChains)
{
    using Errors = Engine::SslPolicyErrors;
    const auto authority = Engine::Testing::MakeAuthority();
    const auto leaf = Engine::Testing::MakeLeaf(authority, Engine::Testing::CertificateRequest{});
    const Engine::X509Chain chain{{leaf.Certificate, authority.Certificate}, {}, 0, "ok"};
    const Engine::CertificateValidationSender sender{"https://127.0.0.1/", "127.0.0.1"};
    struct Case {
        Errors errors;
        bool accepted;
    };
    // The test authority is in no trust store, so a strict rebuild of its chain fails.
    for (const Case c : {Case{Errors::None, true}, Case{Errors::RemoteCertificateNameMismatch, false},
             Case{Errors::RemoteCertificateNotAvailable, false},
             Case{Errors::RemoteCertificateNameMismatch | Errors::RemoteCertificateChainErrors, false},
             Case{Errors::RemoteCertificateChainErrors, false}}) {
        EXPECT_EQ(Corvane::Common::CommonApplication::RemoteCertificateValidationCallback(sender, leaf.Certificate,
                      chain, c.errors),
            c.accepted)
            << static_cast<int>(c.errors);
    }
}

} // namespace
