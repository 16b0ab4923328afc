// Remote configuration: RemoteConfigInit and the read-only remote variable, alone and
// through the registry's `interstitial`.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/config/con_var.h"
#include "game/config/remote_config_init.h"
#include "game/config/settings.h"
#include "tests/support/fake_remote_config.h"
#include "tests/support/settings_fixture.h"

namespace {
using namespace Tarnwick::Utils::Config;
using testing_support::FakeRemoteConfig;

// The constructor alone makes both calls. Subscribing has to come first: in the other order, a
// fetch that finished at once would complete with nobody listening. Starting a fetch does not
// count as having fetched, so Fetched() stays false until the fake completes it.
TEST(RemoteConfigInit, SubscribesThenFetchesOnce) {
    auto service = std::make_shared<FakeRemoteConfig>();
    RemoteConfigInit remote(service);
    EXPECT_EQ(service->calls, (std::vector<std::string>{"subscribe", "fetch"}));
    EXPECT_FALSE(remote.Fetched());
}

TEST(RemoteConfigInit, DefaultConstructionUsesTheInstalledService) {
    auto service = FakeRemoteConfig::Install();
    RemoteConfigInit remote;
    EXPECT_EQ(service->calls, (std::vector<std::string>{"subscribe", "fetch"}));
    service->CompleteFetch({});
    EXPECT_TRUE(remote.Fetched());
    // The installed service is static state that outlives the test, so it is cleared here for the
    // tests that follow in the same process.
    services::RemoteConfigService::SetInstance(nullptr);
}

TEST(RemoteConfigInit, AServiceReplacedMeanwhileLivesUntilTheObjectLetsItGo) {
    // The shared pointer returned by Install is a temporary and is gone after this line. The weak
    // pointer adds no owner, so from here on it shows whether the installed slot or the remote
    // object still keeps the service alive.
    std::weak_ptr<FakeRemoteConfig> first = FakeRemoteConfig::Install();
    auto remote = std::make_unique<RemoteConfigInit>();
    services::RemoteConfigService::SetInstance(nullptr);  // as a test or platform layer does
    ASSERT_FALSE(first.expired());
    // With the slot emptied, the remote object's own reference is what keeps the service and its
    // one subscription in existence.
    EXPECT_EQ(first.lock()->SubscriberCount(), 1u);
    remote.reset();  // unsubscribes from the service it subscribed to
    EXPECT_TRUE(first.expired());
}

TEST(RemoteConfigInit, EveryCompletedFetchSetsFetchedAndRaisesOnValueLoaded) {
    auto service = std::make_shared<FakeRemoteConfig>();
    RemoteConfigInit remote(service);
    int loaded = 0;
    remote.OnValueLoaded.Subscribe([&] { ++loaded; });
    // A failed fetch counts as completed too: the flag is set and the event raised just as for a
    // successful one, so listeners can't take the event as proof of success.
    service->CompleteFetch({}, /*success=*/false);
    EXPECT_TRUE(remote.Fetched());
    EXPECT_EQ(loaded, 1);
    service->CompleteFetch({{"interstitial", true}});
    EXPECT_TRUE(remote.Fetched());
    EXPECT_EQ(loaded, 2);
}

TEST(RemoteConfigInit, SubscriberErrorGoesBackToTheService) {
    auto service = std::make_shared<FakeRemoteConfig>();
    RemoteConfigInit remote(service);
    remote.OnValueLoaded.Subscribe([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(service->CompleteFetch({}), std::runtime_error);
    // Fetched is still true although the subscriber threw, which means the flag is set before the
    // event is raised. Swapping those two steps would leave it false here.
    EXPECT_TRUE(remote.Fetched());
}

TEST(RemoteConfigInit, DestructionUnsubscribesFromTheService) {
    auto service = std::make_shared<FakeRemoteConfig>();
    {
        RemoteConfigInit remote(service);
        EXPECT_EQ(service->SubscriberCount(), 1u);
    }
    EXPECT_EQ(service->SubscriberCount(), 0u);
    // A completion after the object is gone must not reach it. A subscription left behind would
    // call into a destroyed object at this point.
    EXPECT_NO_THROW(service->CompleteFetch({}));
}

TEST(ConVarBoolRemote, HoldsDefaultUntilFetchThenRemoteValueWithoutEvents) {
    auto service = std::make_shared<FakeRemoteConfig>();
    RemoteConfigInit remote(service);
    // The default is true on purpose: an absent key reads as false, so the first fetch below
    // visibly replaces the default. With a default of false the two cases would look the same.
    ConVarBoolRemote cv("interstitial", true, false, false, remote);
    int events = 0;
    cv.OnValueChange.Subscribe([&](ConVar&, const ConVarValue&, const ConVarValue&) { ++events; });
    EXPECT_EQ(cv.getValue(), ConVarValue(true));  // the default until a fetch completes

    service->CompleteFetch({});  // key absent: false, whatever the default
    EXPECT_EQ(cv.getValue(), ConVarValue(false));
    service->CompleteFetch({{"interstitial", true}});  // a later fetch refreshes it
    EXPECT_EQ(cv.getValue(), ConVarValue(true));
    service->CompleteFetch({{"other", true}});
    EXPECT_EQ(cv.getValue(), ConVarValue(false));
    // The value went true, false, true, false without one event, so code that needs to react to a
    // remote change can't rely on OnValueChange here.
    EXPECT_EQ(events, 0);
}

TEST(ConVarBoolRemote, CreatedAfterAFetchReadsAtOnce) {
    auto service = std::make_shared<FakeRemoteConfig>();
    RemoteConfigInit remote(service);
    service->CompleteFetch({{"interstitial", true}});
    // The default of false differs from the fetched true, so the next check can pass only if the
    // constructor read the remote value.
    ConVarBoolRemote cv("interstitial", false, false, false, remote);
    EXPECT_EQ(cv.getValue(), ConVarValue(true));
    EXPECT_EQ(remote.OnValueLoaded.Count(), 0u);  // read at once, not subscribed
}

TEST(ConVarBoolRemote, EverySetIsRefused) {
    auto service = std::make_shared<FakeRemoteConfig>();
    RemoteConfigInit remote(service);
    ConVarBoolRemote cv("interstitial", false, false, false, remote);
    int events = 0;
    cv.OnValueChange.Subscribe([&](ConVar&, const ConVarValue&, const ConVarValue&) { ++events; });
    // The list holds a value equal to the current one, values of other types and an empty one. All
    // get the same message, so the refusal depends neither on the type nor on whether the value
    // would change.
    for (const ConVarValue& value : {ConVarValue(true), ConVarValue(false), ConVarValue(std::string("True")),
                                     ConVarValue(std::int32_t{1}), ConVarValue()}) {
        try {
            cv.setValue(value);
            // FAIL() records the failure and returns from the test body. It throws nothing the
            // handler below would take for the expected error.
            FAIL() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "ConVar with remote config can't be changed!");
        }
    }
    EXPECT_EQ(cv.getValue(), ConVarValue(false));
    EXPECT_EQ(events, 0);
}

TEST(ConVarBoolRemote, LifetimesInEitherOrderAreSafe) {
    auto service = std::make_shared<FakeRemoteConfig>();
    {
        RemoteConfigInit remote(service);
        { ConVarBoolRemote cv("interstitial", false, false, false, remote); }
        EXPECT_EQ(remote.OnValueLoaded.Count(), 0u);  // the variable unsubscribed
        // The remote object is still subscribed here but its variable is already destroyed, so
        // this completion must find no listener left to call.
        service->CompleteFetch({});
    }
    auto remote = std::make_unique<RemoteConfigInit>(service);
    auto cv = std::make_unique<ConVarBoolRemote>("interstitial", false, false, false, *remote);
    // The reverse order: the variable is still waiting for a first fetch when the object owning
    // the event goes away. Its destructor must then cope with an event that no longer exists.
    remote.reset();
    EXPECT_NO_THROW(cv.reset());
}

// Through the registry: the edge cases of `interstitial`.
class InterstitialTest : public testing_support::SettingsTest {
protected:
    void SetUp() override {
        // The base set-up has to run first because it provides the fake in `remote`. LoadDefaults
        // comes last because it creates the remote object, which subscribes and fetches straight
        // away.
        SettingsTest::SetUp();
        service = remote;
        Settings::Instance().LoadDefaults();
    }
    // Shares ownership with the fixture's `remote`; both point to the same fake, so completing a
    // fetch here reaches the registry's variable.
    std::shared_ptr<FakeRemoteConfig> service;
};

TEST_F(InterstitialTest, FollowsEachCompletedFetchWithoutChangeEvents) {
    Settings& settings = Settings::Instance();
    int events = 0;
    settings.getConVar("interstitial")
        .OnValueChange.Subscribe([&](ConVar&, const ConVarValue&, const ConVarValue&) { ++events; });
    EXPECT_FALSE(settings.getRemoteConfig().Fetched());
    EXPECT_FALSE(settings.getBool("interstitial"));
    service->CompleteFetch({{"interstitial", true}});
    EXPECT_TRUE(settings.getRemoteConfig().Fetched());
    EXPECT_TRUE(settings.getBool("interstitial"));
    service->CompleteFetch({});
    EXPECT_FALSE(settings.getBool("interstitial"));
    // The flag reports failure, yet the value passed along with it is still applied: interstitial
    // goes from false back to true.
    service->CompleteFetch({{"interstitial", true}}, /*success=*/false);
    EXPECT_TRUE(settings.getBool("interstitial"));
    EXPECT_EQ(events, 0);
}

TEST_F(InterstitialTest, RegistryStartsExactlyOneFetchPerLoadDefaults) {
    EXPECT_EQ(service->calls, (std::vector<std::string>{"subscribe", "fetch"}));
    Settings::Instance().LoadDefaults();
    // The old remote object let go of the service; the new one fetched again.
    EXPECT_EQ(service->calls,
              (std::vector<std::string>{"subscribe", "fetch", "unsubscribe", "subscribe", "fetch"}));
    // Two LoadDefaults calls leave one subscriber. Without the unsubscribe in between there would
    // be two, and a completion would also reach the discarded remote object.
    EXPECT_EQ(service->SubscriberCount(), 1u);
    service->CompleteFetch({{"interstitial", true}});
    EXPECT_TRUE(Settings::Instance().getBool("interstitial"));
}

TEST_F(InterstitialTest, RemoteVariableCannotBeSetThroughTheRegistry) {
    // The variable's own refusal passes through the registry's setValue to the caller; it is
    // neither swallowed nor logged instead.
    EXPECT_THROW(Settings::Instance().setValue("interstitial", true), std::invalid_argument);
    EXPECT_FALSE(Settings::Instance().getBool("interstitial"));
}

}  // namespace
