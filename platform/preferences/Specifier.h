#pragma once

#include "platform/foundation/Value.h"
#include "platform/runtime/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace preferences {

// What kind of row a specifier makes (PSCellType); a "cellClass" property overrides the cell.
enum class CellType { Group, Switch, LinkList, Button, Static };

// One cell's properties (PSSpecifier): the dictionary its entry in a specifier list gave ("key",
// "defaults", "label", "cell", "get", "set", "action", "detail", "cellClass", the data sources...),
// and the target the getter, setter, action and data sources are sent to, held weakly.
// The titles and values of a list row are filled from its data sources when the list is loaded.
class Specifier : public runtime::Object {
  public:
    static runtime::Class* objcClass();

    explicit Specifier(foundation::Value properties, runtime::Class* cls = objcClass());

    // A specifier made from one entry of a list; nil for an entry that is not a dictionary.
    static std::shared_ptr<Specifier> fromEntry(const foundation::Value& entry, const runtime::id& target);

    const foundation::Value& properties() const { return m_properties; }
    // The property, nil when absent.
    const foundation::Value& propertyForKey(std::string_view key) const { return m_properties[key]; }
    void setProperty(foundation::Value value, const std::string& key) {
        m_properties.setObject(std::move(value), key);
    }

    // "label"
    std::optional<std::string> name() const { return m_properties["label"].optionalString(); }
    CellType cellType() const;
    // A selector property ("get", "set", "action", ...), or nullopt when absent or empty.
    std::optional<std::string> selectorForKey(std::string_view key) const;

    runtime::id target() const { return m_target.lock(); }
    void setTarget(const runtime::id& target) { m_target = target; }

    // A list row's choices: the value at index i is stored, the title at index i is shown.
    const foundation::Value& titles() const { return m_titles; }
    const foundation::Value& values() const { return m_values; }
    void setValues(foundation::Value values, foundation::Value titles);

    std::string description() const override;

  private:
    foundation::Value m_properties;
    runtime::weak_id m_target;
    foundation::Value m_titles = foundation::Value::array();
    foundation::Value m_values = foundation::Value::array();
};

} // namespace preferences
