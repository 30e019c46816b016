/*
 * Points the process-wide phone root, main run loop and log sink at a test's own temporary folder
 * and log, then puts them back. The constructor makes the folder and remembers the earlier root,
 * SetUp switches over, and TearDown undoes it before the destructor deletes the folder. The host
 * is built lazily, so a test can prepare files under the root before the host exists.
 */
#include "tests/support/SpringBoardFixture.h"

#include "host/springboard/BBBulletin.h"
#include "host/springboard/BBServer.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/graphics/Bitmap.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

using foundation::PhoneFileSystem;

namespace testing_support {

SpringBoardFixture::SpringBoardFixture() : m_previousRoot(PhoneFileSystem::root()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vt-springboard-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern names the real folder afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_root = pattern;
}

SpringBoardFixture::~SpringBoardFixture() {
    std::error_code error;
    // With the error_code overload, a folder that cannot be removed does not throw out of the
    // destructor.
    std::filesystem::remove_all(m_root, error);
}

void SpringBoardFixture::SetUp() {
    PhoneFileSystem::setRoot(m_root.string());
    dispatch::RunLoop::main().reset();
    // The sink captures this, so TearDown must replace it before the fixture goes. The lock covers
    // lines logged on another thread while a test reads or clears the log.
    foundation::Log::setSink([this](const std::string& line) {
        std::lock_guard lock(m_logMutex);
        m_log.push_back(line);
    });
}

void SpringBoardFixture::startHost(HostProfile profile) {
    // A host that exists is kept and the profile passed is ignored. A test with its own profile
    // must therefore call this before host(), settleBulletins() or installApp().
    if (!m_host)
        m_host = std::make_unique<SpringBoardHost>(std::move(profile));
}

SpringBoardHost& SpringBoardFixture::host() {
    startHost();
    return *m_host;
}

void SpringBoardFixture::TearDown() {
    // The host goes first, while the root, run loop and sink it ran with are still in place.
    m_host.reset();
    foundation::Log::setSink({});
    dispatch::RunLoop::main().reset();
    PhoneFileSystem::setRoot(m_previousRoot);
}

void SpringBoardFixture::runMainQueue() {
    dispatch::RunLoop::main().runDue();
}

void SpringBoardFixture::advance(double seconds) {
    dispatch::RunLoop::main().advanceBy(dispatch::Clock::fromSeconds(seconds));
}

void SpringBoardFixture::settleBulletins() {
    // On a timeout the assertion leaves only this helper: the main queue is not run, and the
    // calling test carries on.
    ASSERT_TRUE(host().bulletinServer()->waitUntilIdle(std::chrono::seconds(10)));
    runMainQueue();
}

void SpringBoardFixture::installShippedData() const {
    std::filesystem::copy(std::filesystem::path(VT_SOURCE_DIR) / "data", m_root,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

std::vector<std::string> SpringBoardFixture::logLines() const {
    std::lock_guard lock(m_logMutex);
    return m_log;
}

void SpringBoardFixture::clearLog() {
    std::lock_guard lock(m_logMutex);
    m_log.clear();
}

std::filesystem::path SpringBoardFixture::installApp(const std::string& bundleIdentifier, unsigned char red,
                                                     unsigned char green, unsigned char blue,
                                                     bool allowsNotifications) {
    constexpr std::size_t side = 120;
    std::vector<std::uint8_t> pixels;
    // Four bytes a pixel: 120 * 120 * 4 = 57,600 bytes.
    pixels.reserve(side * side * 4);
    for (std::size_t i = 0; i < side * side; ++i)
        pixels.insert(pixels.end(), {red, green, blue, 255});
    const std::filesystem::path file = m_root / "icons" / (bundleIdentifier + ".png");
    std::filesystem::create_directories(file.parent_path());
    if (!graphics::Bitmap::withPixels(side, side, std::move(pixels))->writePNGFile(file.string()))
        throw std::runtime_error("cannot write " + file.string());
    // The icon is on disk before the host is told its path.
    host().state().installApp({bundleIdentifier, file, allowsNotifications});
    return file;
}

std::shared_ptr<BBBulletin> SpringBoardFixture::bulletin(foundation::Value sectionID, foundation::Value title,
                                                         foundation::Value message) {
    return std::make_shared<BBBulletin>(std::move(sectionID), std::move(title), std::move(message));
}

} // namespace testing_support
