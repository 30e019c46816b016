/*
 * Works out from an entry's path text which JSON file to load and, for a responsive entry inside
 * the data folder, reads the property list beside it.
 */
#include "Vantorilex/AnimationEntry.h"

#include "platform/foundation/PropertyList.h"

#include <string_view>

AnimationEntry::AnimationEntry(std::string path) : m_path(std::move(path)) {}

bool AnimationEntry::isResponsive() const {
    return m_path.find(responsiveMarker) != std::string::npos;
}

std::string AnimationEntry::jsonPath() const {
    return isResponsive() ? m_path + "/animation.json" : m_path;
}

foundation::Value AnimationEntry::readProperties() const {
    if (!isResponsive() || !isInsideFolder())
        return {};
    return foundation::PropertyList::readDictionary(m_path + "/animation.plist");
}

bool AnimationEntry::isInsideFolder() const {
    std::string_view path = m_path;
    std::string_view prefix = folder;
    if (!path.starts_with(prefix))
        return false;
    // Components are compared whole, so "a/../b" is refused while "a..b" passes. The bound
    // includes path.size(), which gives a trailing slash one last empty component before start
    // moves past the end.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (path.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}
