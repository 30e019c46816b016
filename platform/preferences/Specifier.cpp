/*
 * Wraps one entry of a settings list and answers typed questions about it: its cell type, its
 * selectors, its choices. The properties are always held as a dictionary and the choices as
 * arrays, so readers need not check their kind again.
 */
#include "platform/preferences/Specifier.h"

#include "platform/runtime/Runtime.h"

namespace preferences {

runtime::Class* Specifier::objcClass() {
    static runtime::Class* const cls = runtime::registerClass("PSSpecifier", runtime::Object::objectClass());
    return cls;
}

// Anything but a dictionary is replaced by an empty one, which keeps later key lookups valid.
Specifier::Specifier(foundation::Value properties, runtime::Class* cls)
    : Object(cls),
      m_properties(properties.isDictionary() ? std::move(properties) : foundation::Value::dictionary()) {}

std::shared_ptr<Specifier> Specifier::fromEntry(const foundation::Value& entry, const runtime::id& target) {
    if (!entry.isDictionary())
        return nullptr;
    auto specifier = std::make_shared<Specifier>(entry);
    specifier->setTarget(target);
    return specifier;
}

// Names must match exactly; another string, such as "PSSliderCell", gives Static.
CellType Specifier::cellType() const {
    std::string cell = m_properties["cell"].stringValue();
    if (cell == "PSGroupCell")
        return CellType::Group;
    if (cell == "PSSwitchCell")
        return CellType::Switch;
    if (cell == "PSLinkListCell")
        return CellType::LinkList;
    if (cell == "PSButtonCell")
        return CellType::Button;
    return CellType::Static;
}

// A value that is not a string counts as absent, so callers never get an empty selector name to
// send.
std::optional<std::string> Specifier::selectorForKey(std::string_view key) const {
    const foundation::Value& value = m_properties[key];
    if (!value.isString() || value.stringValue().empty())
        return std::nullopt;
    return value.stringValue();
}

// Each argument is checked on its own and becomes an empty array if it is not one. The counts are
// not compared, so an index taken from one array needs its own bound check in the other.
void Specifier::setValues(foundation::Value values, foundation::Value titles) {
    m_values = values.isArray() ? std::move(values) : foundation::Value::array();
    m_titles = titles.isArray() ? std::move(titles) : foundation::Value::array();
}

std::string Specifier::description() const {
    return "<PSSpecifier " + m_properties["label"].description() +
           " key: " + m_properties["key"].description() + ">";
}

} // namespace preferences
