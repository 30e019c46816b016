#pragma once

#include <filesystem>
#include <string>

// The simulated phone's root folder on this machine. A missing or empty folder is created and the
// shipped data copied into it, as a fresh install; a folder with anything in it is used as it is,
// so that a second run on it is a restart of the home screen with its files kept. Without a
// folder, a fresh temporary one is made and removed again when this object goes.
class PhoneRoot {
  public:
    // Throws std::runtime_error when the folder cannot be made or filled.
    PhoneRoot(const std::string& folder, const std::filesystem::path& shippedData);
    ~PhoneRoot();
    PhoneRoot(const PhoneRoot&) = delete;
    PhoneRoot& operator=(const PhoneRoot&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    bool wasInstalled() const { return m_installed; }

    // Puts the built tweak library beside its loader filter, replacing an older copy, so that the
    // library the build made is the one that loads.
    void installLibrary(const std::filesystem::path& library, const std::string& name) const;

  private:
    std::filesystem::path m_path;
    bool m_temporary = false;
    bool m_installed = false;
};
