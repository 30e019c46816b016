#pragma once

#include "platform/foundation/PhoneFileSystem.h"

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testing_support {

// A stand-in for a phone program (such as "/usr/bin/killall") under the current phone root: a
// shell script that waits at a gate until the test opens it, then records its arguments, one a
// line, beside itself. The gate shows that whoever started it did not wait for it: the program
// cannot finish before the test lets it. A watchdog opens the gate after a bound, so a caller
// that does wait still returns, and the test then sees the program already gone.
class StandInProgram {
  public:
    explicit StandInProgram(const std::string& phonePath)
        : m_path(foundation::PhoneFileSystem::resolve(phonePath)) {
        std::filesystem::path path(m_path);
        std::filesystem::create_directories(path.parent_path());
        std::string gate = m_path + ".gate";
        if (::mkfifo(gate.c_str(), 0600) != 0)
            throw std::runtime_error("cannot make the gate");
        // Opening a FIFO for reading and writing does not block on Linux.
        m_gate = ::open(gate.c_str(), O_RDWR | O_CLOEXEC);
        {
            std::ofstream script(m_path);
            script << "#!/bin/sh\n"
                      "read gate < \"$0.gate\"\n"
                      "printf '%s\\n' \"$@\" > \"$0.arguments\"\n";
        }
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all);
        m_watchdog = std::thread([this] {
            std::unique_lock lock(m_mutex);
            if (!m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_opened; }))
                openGateLocked();
        });
    }
    ~StandInProgram() {
        openGate();
        m_watchdog.join();
        ::close(m_gate);
    }
    StandInProgram(const StandInProgram&) = delete;
    StandInProgram& operator=(const StandInProgram&) = delete;

    void openGate() {
        std::lock_guard lock(m_mutex);
        openGateLocked();
        m_changed.notify_all();
    }

    // The arguments after the program's name, once it has run; nullopt when it never ran.
    std::optional<std::vector<std::string>> arguments() const {
        std::ifstream in(m_path + ".arguments");
        if (!in)
            return std::nullopt;
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Whether a child of this process has ended already (reaping it), without waiting.
    static bool childHasEnded(pid_t pid = -1) {
        int status = 0;
        return ::waitpid(pid, &status, WNOHANG) != 0;
    }

    // Reaps the child, waiting at most the bound; answers whether it ended.
    static bool reap(pid_t pid, std::chrono::milliseconds bound = std::chrono::seconds(20)) {
        int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        if (fd < 0)
            return false;
        pollfd entry{fd, POLLIN, 0};
        bool ended = ::poll(&entry, 1, static_cast<int>(bound.count())) == 1;
        ::close(fd);
        int status = 0;
        return ended && ::waitpid(pid, &status, 0) == pid;
    }

    // The one child the test started, whose identifier it does not know.
    static std::optional<pid_t> onlyChild() {
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            std::ifstream in(task.path() / "children");
            pid_t pid = 0;
            if (in >> pid)
                return pid;
        }
        return std::nullopt;
    }

  private:
    void openGateLocked() {
        if (m_opened)
            return;
        m_opened = true;
        [[maybe_unused]] ssize_t written = ::write(m_gate, "\n", 1);
    }

    std::string m_path;
    int m_gate = -1;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_opened = false;
    std::thread m_watchdog;
};

} // namespace testing_support
