// The ads manager's requests, the game configuration's sources (shipped, cached, downloaded over
// HTTPS from a server on the loopback address) and the analytics file.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/core/DataDir.h"
#include "meta/TempDir.h"
#include "meta/progress/PersistedKeys.h"
#include "services/ServiceSettings.h"
#include "services/ads/AnalyticsFile.h"
#include "services/config/HttpsFetch.h"
#include "services/config/RemoteConfig.h"
#include "support/TestServices.h"

namespace fs = std::filesystem;

namespace {

using OutsideServices = ServicesFixture;

// Creates the parent folders first, as an ofstream does not. An existing file is replaced, and the
// temporary stream closes at the end of the statement, so the text can be read as soon as this
// returns.
void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

// Stores a record under the key for the current API version, bypassing the checks of
// ApplyConfigText so that bad text can be cached too. useRijndael goes back to true, the mode that
// SetUp chose.
void CacheConfig(const std::string& text) {
    CPlayerPrefs::useRijndael(false);
    CPlayerPrefs::SetString(PersistedKeys::GAME_CONFIG.For(ServiceSettings::Get().config.apiVersion), text);
    CPlayerPrefs::useRijndael(true);
}

// The size is asserted first because the lines after it index the list; the simulator entry comes
// before the configured device.
TEST_F(OutsideServices, EveryFullRequestCarriesTheTestDevicesKeywordAndExtras) {
    AdsController& ads = InstallTestAds(true);
    const AdRequest r = ads.CreateAdRequest();
    ASSERT_EQ(r.testDevices.size(), 2u);
    EXPECT_EQ(r.testDevices[0], "SIMULATOR");
    EXPECT_EQ(r.testDevices[1], ServiceSettings::Get().ads.testDeviceId);
    EXPECT_EQ(r.testDevices[1].size(), 32u);
    EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
    EXPECT_FALSE(r.tagForChildDirectedTreatment);
    EXPECT_EQ(r.extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
}

// Loading takes time, so a show right after installation is refused. Once loaded, a show opens the
// ad and puts a new, still unloaded one in its place; the next show is therefore refused as well,
// which gives two refusals and one opening.
TEST_F(OutsideServices, AnInterstitialShowsOncePerLoadAndIsReplacedAtOnce) {
    AdsController& ads = InstallTestAds(true);
    ads.ShowInterstitial();
    EXPECT_EQ(AdsCalls("ShowInterstitial: not loaded"), 1) << "nothing is loaded before the load ends";
    w.StepSeconds(0.2f);
    InterstitialAd* first = ads.interstitial.get();
    ASSERT_TRUE(first && first->IsLoaded());
    ads.ShowInterstitial();
    EXPECT_NE(ads.interstitial.get(), first);
    EXPECT_FALSE(ads.interstitial->IsLoaded());
    ads.ShowInterstitial();
    EXPECT_EQ(AdsCalls("ShowInterstitial: not loaded"), 2);
    EXPECT_EQ(AdsCalls("HandleInterstitialOpened"), 1);
}

// The shipped file says 180, so 180 in a case means the cached record was passed over, and only
// the well-formed 30 wins. Wrong type, missing period, negative period and broken JSON all fall
// back.
TEST_F(OutsideServices, AConfigurationRecordIsUsedOnlyWhenItIsGood) {
    TempDir data;
    Write(data.File("game_config.json"), R"({"rewardedVideoPeriod": 180})");
    // The data folder is process-wide, so the old one is kept for the end of the test.
    const std::string old = engine::DataDir();
    engine::SetDataDir(data.path);
    struct Case {
        const char* cached;  // null: nothing cached
        int period;
    };
    for (const Case& c : {Case{nullptr, 180}, Case{R"({"rewardedVideoPeriod": 30})", 30},
                          Case{R"({"rewardedVideoPeriod": "soon"})", 180}, Case{R"({"adPeriod": 5})", 180},
                          Case{R"({"rewardedVideoPeriod": -4})", 180}, Case{"{not json", 180}}) {
        SCOPED_TRACE(c.cached ? c.cached : "none cached");
        // Clears the record of the previous case; otherwise the case with nothing cached could
        // read an old one.
        engine::Store().DeleteAll();
        if (c.cached) CacheConfig(c.cached);
        RemoteConfig::Reload();
        EXPECT_EQ(RemoteConfig::Current().rewardedVideoPeriod, c.period);
    }
    // A bad record offered later keeps the good one in use and in the cache.
    engine::Store().DeleteAll();
    // Receives the reason for a refusal; the array below is valid JSON but not an object, and must
    // leave a reason here.
    std::string error;
    ASSERT_TRUE(RemoteConfig::ApplyConfigText(R"({"rewardedVideoPeriod": 45})", error)) << error;
    EXPECT_FALSE(RemoteConfig::ApplyConfigText(R"([1, 2])", error));
    EXPECT_NE(error, "");
    EXPECT_EQ(RemoteConfig::Current().rewardedVideoPeriod, 45);
    // With the shipped file gone, the cached record still serves.
    fs::remove(data.File("game_config.json"));
    // Reload goes back to the sources, so a 45 here shows that ApplyConfigText had also stored the
    // record.
    RemoteConfig::Reload();
    EXPECT_EQ(RemoteConfig::Current().rewardedVideoPeriod, 45);
    // Folder and store are put back before the last Reload, so that later tests do not start from
    // the 45 held in static state.
    engine::SetDataDir(old);
    engine::Store().DeleteAll();
    RemoteConfig::Reload();
}

// Runs the loopback HTTPS server over `root` with a certificate made for 127.0.0.1.
struct LoopbackServer {
    // error stays empty when the server started; callers test it before they use the port.
    std::string root, error;
    // Both stay 0 until the script has printed them.
    int port = 0, pid = 0;
    // Holds certificate and key. As a member it outlives the destructor's body, so the files
    // remain until the server has been stopped.
    TempDir keys;
    FILE* pipe = nullptr;

    // Makes the certificate, starts the script through a pipe and reads its port and process id. A
    // failure does not throw but fills error, so a machine without openssl or python3 skips the
    // test.
    explicit LoopbackServer(std::string served) : root(std::move(served)) {
        const std::string cert = keys.File("cert.pem"), key = keys.File("key.pem");
        // The certificate is self-signed, so a client must be given it as its CA file. The
        // subjectAltName entry carries the address because clients match an IP host against it,
        // and -nodes leaves the key without a passphrase that nobody could type.
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                                 "subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) {
            error = "openssl could not make a certificate";
            return;
        }
        const std::string script = std::string(GP_TEST_SOURCE_DIR) + "/services/data/https_server.py";
        pipe = popen(("python3 '" + script + "' '" + root + "' '" + cert + "' '" + key + "' 2>/dev/null").c_str(), "r");
        // Blocks until the script prints both numbers. The script's own id is needed because popen
        // returns only a stream.
        if (!pipe || std::fscanf(pipe, "%d %d", &port, &pid) != 2) error = "python3 could not start an HTTPS server";
    }
    // The signal must come first: pclose waits for the child to end, and a running server would
    // block it. The pid check matters because kill with 0 would signal the test's own process
    // group.
    ~LoopbackServer() {
        if (pid > 0) kill(pid, SIGTERM);
        if (pipe) pclose(pipe);
    }
    // Uses the literal address, since that is the name in the certificate.
    std::string Root() const { return "https://127.0.0.1:" + std::to_string(port); }
    std::string Cert() const { return keys.File("cert.pem"); }
};

// Serves a good record, downloads it, then spoils the sources one by one and checks that 77 and
// the single promotion stay in use.
TEST_F(OutsideServices, TheDownloadReplacesTheConfigurationOnlyWithAGoodRecord) {
    TempDir served;
    Write(served.File("1/config.txt"), R"({"rewardedVideoPeriod": 77, "adPeriod": 3})");
    Write(served.File("1/promote.txt"), R"([{"package": "com.glimmerpop.x", "name": "X", "message": "m"}])");
    LoopbackServer server(served.path);
    if (!server.error.empty()) GTEST_SKIP() << server.error;

    ServiceSettings s = ServiceSettings::Get();
    const ServiceSettings saved = s;
    s.config.serverRoot = server.Root();
    // Makes the self-signed certificate acceptable to the downloads; the direct HttpsGet calls
    // further down leave it out.
    s.config.caFile = server.Cert();
    s.config.timeoutSeconds = 3;
    ServiceSettings::Set(s);
    RemoteConfig::Reload();
    // One complete download: start, wait for it to end, then poll for the result. The ASSERT
    // leaves only this lambda, not the test.
    auto fetch = [] {
        ASSERT_TRUE(RemoteConfig::StartFetch());
        RemoteConfig::WaitForFetch();
        EXPECT_TRUE(RemoteConfig::PollFetch());
    };
    fetch();
    EXPECT_EQ(RemoteConfig::Current().rewardedVideoPeriod, 77);
    ASSERT_EQ(RemoteConfig::Promotions().size(), 1u);
    EXPECT_EQ(RemoteConfig::Promotions()[0].name, "X");
    EXPECT_TRUE(CPlayerPrefs::HasKey(PersistedKeys::GAME_CONFIG.For("1")));

    // A bad record, a missing file and an untrusted certificate all keep what is in use.
    Write(served.File("1/config.txt"), R"({"rewardedVideoPeriod": "soon"})");
    fs::remove(served.File("1/promote.txt"));
    fetch();
    EXPECT_EQ(RemoteConfig::Current().rewardedVideoPeriod, 77);
    EXPECT_EQ(RemoteConfig::Promotions().size(), 1u);
    FetchOptions untrusted;
    untrusted.timeoutSeconds = 3;
    EXPECT_FALSE(HttpsGet(server.Root() + "/1/config.txt", untrusted).ok) << "a self-signed peer is refused";
    // Same server and path with plain http: the scheme alone has to make the request fail.
    EXPECT_FALSE(HttpsGet("http://127.0.0.1:" + std::to_string(server.port) + "/1/config.txt", untrusted).ok);
    RemoteConfig::Reload();  // the next start reads the cache
    EXPECT_EQ(RemoteConfig::Current().rewardedVideoPeriod, 77);

    // The saved settings return before the Reload, so that it no longer works with the loopback
    // server's address.
    ServiceSettings::Set(saved);
    engine::Store().DeleteAll();
    RemoteConfig::Reload();
}

// Four problems are expected: the text in failLoads, the product without an id, the bare 7 in the
// list, and the number in serverRoot. Good neighbours such as videoSeconds are still taken over.
TEST_F(OutsideServices, ABrokenSettingKeepsItsDefaultAndIsNamed) {
    std::vector<std::string> problems;
    ServiceSettings s = ServiceSettings::Parse(R"({
        "houseAds": {"failLoads": "yes", "videoSeconds": 4},
        "store": {"products": [{"id": "a", "rubies": 5, "price": "1 EUR"}, {"rubies": 9}, 7]},
        "config": {"serverRoot": 42}
    })", problems);
    EXPECT_FALSE(s.houseAds.failLoads);
    EXPECT_EQ(s.houseAds.videoSeconds, 4);
    ASSERT_EQ(s.store.products.size(), 1u) << "a product without an id is left out";
    EXPECT_EQ(s.store.products[0].item.value, 5);
    EXPECT_EQ(s.config.serverRoot, "");
    EXPECT_EQ(problems.size(), 4u);
    problems.clear();
    ServiceSettings::Parse("{broken", problems);
    EXPECT_EQ(problems.size(), 1u);
}

// The empty root is asserted first, as with a root set StartFetch would begin a real request.
TEST_F(OutsideServices, WithoutAServerRootNothingIsFetched) {
    ASSERT_EQ(ServiceSettings::Get().config.serverRoot, "") << "the shipped settings never touch the network";
    EXPECT_FALSE(RemoteConfig::StartFetch());
    EXPECT_FALSE(RemoteConfig::Fetching());
}

// Event name and install value alone take 30 characters a line, so 200 events need over 6000 bytes
// against the 2 * 2048 = 4096 that may be kept. Rotation and dropping of old files must therefore
// both happen.
TEST_F(OutsideServices, AnalyticsLinesStayWithinTheCapAndCarryNoDeviceId) {
    TempDir dir;
    AnalyticsSettings s;
    s.maxBytes = 2048;
    // The count includes the file being written, which leaves room for one rotated file and none
    // at index 2.
    s.keepFiles = 2;
    AnalyticsFile file(dir.path, s);
    for (int i = 0; i < 200; ++i) file.Send("select_content", {{"content_type", "Level:" + std::to_string(i)}});
    EXPECT_TRUE(fs::exists(file.path()));
    EXPECT_TRUE(fs::exists(file.RotatedPath(1)));
    EXPECT_FALSE(fs::exists(file.RotatedPath(2)));
    for (const std::string& p : {file.path(), file.RotatedPath(1)}) {
        EXPECT_LE(fs::file_size(p), 2048u);
        std::ifstream in(p);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            EXPECT_EQ(j.size(), 4u) << line;  // time, event, params, install
            EXPECT_EQ(j["install"].get<std::string>().size(), 16u);
            // The stored install value must not appear anywhere in a line, so the 16 characters
            // written as install are not that value itself.
            EXPECT_EQ(line.find(CPlayerPrefs::GetString(PersistedKeys::ANALYTICS_INSTALL.Key())), std::string::npos);
        }
    }
    // Reads to the end to find the last line, as the newest event is appended to the current file.
    std::ifstream last(file.path());
    std::string tail, line;
    while (std::getline(last, line)) tail = line;
    EXPECT_NE(tail.find("Level:199"), std::string::npos) << "the newest event is kept";

    TempDir off;
    // Switched off, a Send must not even create the file.
    s.enabled = false;
    AnalyticsFile(off.path, s).Send("level_up", {{"level", "LevelUp:2"}});
    EXPECT_TRUE(fs::is_empty(off.path));
}

}  // namespace
