// From a publish on the bulletin server's thread to the show having run on the main queue, with
// the tweak's hooks installed in the simulated SpringBoard: the decision (settings read, section
// info, backlight), the hand-over to the main queue, then the show (icon drawn, its colour
// extracted, the animation tinted and restarted, the end request armed).
#include "Vantorilex/Vantorilex.h"
#include "host/springboard/BBBulletin.h"
#include "host/springboard/BBServer.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SpringBoardHost.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PhoneFileSystem.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// A phone with the shipped data and the tweak's hooks, launched and past the grace period. The
// hooks are installed once per process, so the benchmarks share one phone.
class Phone {
  public:
    Phone() {
        std::string pattern = (fs::temp_directory_path() / "vt-publish-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a phone root");
        m_root = pattern;
        fs::copy(VT_SOURCE_DIR "/data", m_root, fs::copy_options::recursive);
        foundation::PhoneFileSystem::setRoot(m_root.string());
        foundation::Log::setSink([](const std::string&) {});
        dispatch::RunLoop::main().reset();
        m_host = std::make_unique<SpringBoardHost>(HostProfile{}, VT_SOURCE_DIR "/data/icons");
        installHooks();
        m_host->launch();
        dispatch::RunLoop::main().advanceBy(dispatch::Clock::fromSeconds(5));
    }
    ~Phone() {
        m_host.reset();
        foundation::Log::setSink({});
        fs::remove_all(m_root);
    }

    // Locked with the display off, a show puts the backdrop up and takes the lock screen's holds.
    void setLocked(bool locked) {
        if (locked)
            m_host->lockScreenManager()->lock();
        else
            m_host->lockScreenManager()->unlock();
        dispatch::RunLoop::main().runDue();
    }

    // Publishes and waits until the show has run on the main queue.
    void publish(const std::shared_ptr<BBBulletin>& bulletin) {
        m_host->bulletinServer()->publish(bulletin, std::uint64_t{BBServer::destinationNotificationCenter});
        if (!m_host->bulletinServer()->waitUntilIdle(std::chrono::seconds(10)))
            throw std::runtime_error("the bulletin server did not finish");
        dispatch::RunLoop::main().runDue();
    }

  private:
    fs::path m_root;
    std::unique_ptr<SpringBoardHost> m_host;
};

void publishToShow(benchmark::State& state, Phone& phone, bool locked) {
    phone.setLocked(locked);
    auto bulletin = std::make_shared<BBBulletin>("com.example.berry", "Berry", "Ripe and ready");
    for (auto _ : state)
        phone.publish(bulletin);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Phone phone;
    benchmark::RegisterBenchmark("UnlockedPublishToShow", [&phone](benchmark::State& state) {
        publishToShow(state, phone, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LockedPublishToShowWithBackdrop", [&phone](benchmark::State& state) {
        publishToShow(state, phone, true);
    })->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
