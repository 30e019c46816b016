/*
 * Gives a test a throwaway folder that plays the phone's file system, along with access to the
 * fixtures in the source tree. Files are written and read through PhoneFileSystem::resolve, so
 * they follow whichever root is current. Nested instances must end in reverse order, because each
 * one restores the root it found.
 */
#pragma once

#include "platform/foundation/PhoneFileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// A fresh phone root folder for one test: set as the process's root while it lives, then removed
// and the earlier root restored.
class PhoneRoot {
  public:
    PhoneRoot() : m_previous(foundation::PhoneFileSystem::root()) {
        // mkdtemp replaces the X's in place, so it needs a writable buffer, which afterwards holds
        // the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "vt-phone-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
        foundation::PhoneFileSystem::setRoot(m_path);
    }
    ~PhoneRoot() {
        foundation::PhoneFileSystem::setRoot(m_previous);
        // With an error code a failed removal is ignored instead of thrown; an exception leaving a
        // destructor would end the process.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    PhoneRoot(const PhoneRoot&) = delete;
    PhoneRoot& operator=(const PhoneRoot&) = delete;

    const std::string& path() const { return m_path; }

    // Writes raw bytes at a phone path, making its folders.
    void put(const std::string& phonePath, const std::string& bytes) const {
        std::filesystem::path path = foundation::PhoneFileSystem::resolve(phonePath);
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before put returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, unlike readFixture, which throws.
    std::string get(const std::string& phonePath) const {
        std::ifstream in(foundation::PhoneFileSystem::resolve(phonePath), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::string m_previous;
    std::string m_path;
};

inline std::string readFixture(const std::string& relative) {
    std::ifstream in(std::string(VT_SOURCE_DIR) + "/tests/fixtures/" + relative, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing fixture " + relative);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
