/*
 * Prepares the folder that stands for the phone's file system and, if it was temporary, deletes it
 * at the end. Shipped data goes only into an empty folder, so files from an earlier run are kept.
 * The tweak library is installed by a separate call, which also replaces the copy in a folder that
 * is being reused.
 */
#include "host/springboard/simulator/PhoneRoot.h"

#include "host/springboard/TweakLoader.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

PhoneRoot::PhoneRoot(const std::string& folder, const fs::path& shippedData) {
    std::error_code error;
    if (folder.empty()) {
        // mkdtemp writes the chosen name over the X characters in place, so the pattern has to be
        // a modifiable string and holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path(error) / "vantorilex-springboard-XXXXXX").string();
        if (error || !::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary phone root");
        m_path = pattern;
        m_temporary = true;
    } else {
        // Made absolute so that a later change of working directory does not move the root.
        m_path = fs::absolute(folder, error);
        if (error)
            throw std::runtime_error("cannot use " + folder + " as the phone root");
        if (fs::exists(m_path, error) && !fs::is_directory(m_path, error))
            throw std::runtime_error(folder + " is not a folder");
        fs::create_directories(m_path, error);
        if (error)
            throw std::runtime_error("cannot create the phone root " + folder + ": " + error.message());
    }
    if (!fs::is_empty(m_path, error) || error)
        return;
    fs::copy(shippedData, m_path, fs::copy_options::recursive, error);
    if (error)
        throw std::runtime_error("cannot install " + shippedData.string() + " into " + m_path.string() +
                                 ": " + error.message());
    m_installed = true;
}

PhoneRoot::~PhoneRoot() {
    if (!m_temporary)
        return;
    // The error code overload reports failure without throwing, which a destructor must not do.
    std::error_code error;
    fs::remove_all(m_path, error);
}

void PhoneRoot::installLibrary(const fs::path& library, const std::string& name) const {
    // The loader's folder starts with "/", and appending an absolute path would replace m_path
    // altogether. Dropping the leading slash keeps the result inside the phone root.
    const fs::path folder = m_path / fs::path(TweakLoader::folder).relative_path();
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error)
        fs::copy_file(library, folder / (name + ".dylib"), fs::copy_options::overwrite_existing, error);
    if (error)
        throw std::runtime_error("cannot install the tweak " + library.string() + ": " + error.message());
}
