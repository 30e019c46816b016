/*
 * Keeps the settings of a domain in a property-list file with nothing cached: a read parses the
 * file anew, and the setters and the removal go through change, which rewrites the whole file. The
 * mutex guards one instance's domain and file access. The standard instance starts without a
 * domain, so setStandardDomain must come first; until then its reads give nil and its changes are
 * dropped.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/PropertyList.h"

namespace foundation {

namespace {

const char* const preferencesFolder = "/var/mobile/Library/Preferences";

std::string pathFor(const std::string& domain) {
    return domain.empty() ? std::string() : std::string(preferencesFolder) + "/" + domain + ".plist";
}

} // namespace

UserDefaults::UserDefaults(std::string domain) : m_domain(std::move(domain)) {}

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults("");
    return defaults;
}

void UserDefaults::setStandardDomain(std::string domain) {
    UserDefaults& defaults = standard();
    std::lock_guard lock(defaults.m_mutex);
    defaults.m_domain = std::move(domain);
}

std::string UserDefaults::domain() const {
    std::lock_guard lock(m_mutex);
    return m_domain;
}

std::string UserDefaults::path() const {
    return pathFor(domain());
}

Value UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    // Calls pathFor and not path(), which would lock the same non-recursive mutex again.
    std::string file = pathFor(m_domain);
    return file.empty() ? Value() : PropertyList::readDictionary(file)[key];
}

bool UserDefaults::boolForKey(std::string_view key) const {
    return objectForKey(key).boolValue();
}

void UserDefaults::setObject(Value value, const std::string& key) {
    change(key, std::move(value));
}

void UserDefaults::setBool(bool value, const std::string& key) {
    change(key, Value(value));
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    change(key, Value());
}

void UserDefaults::change(const std::string& key, Value value) {
    // The read, change and write happen under one lock so that changes from two threads of the
    // process both land.
    std::lock_guard lock(m_mutex);
    std::string file = pathFor(m_domain);
    if (file.empty())
        return;
    Value values = PropertyList::readDictionary(file);
    // A missing file reads as nil, on which setObject does nothing, so the change starts from an
    // empty dictionary.
    if (!values.isDictionary())
        values = Value::dictionary();
    values.setObject(std::move(value), key);
    // The atomic write needs the folder to exist for its temporary file.
    PhoneFileSystem::createDirectory(preferencesFolder);
    PropertyList::write(file, values, PropertyList::Atomically::Yes);
}

} // namespace foundation
