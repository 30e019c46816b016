#include "VantorilexSettings/AnimationCatalogue.h"

#include "platform/foundation/PhoneFileSystem.h"

#include <string>

namespace {

std::string withoutJsonEnding(std::string name) {
    static constexpr std::string_view ending = ".json";
    for (std::size_t at = name.find(ending); at != std::string::npos; at = name.find(ending, at))
        name.erase(at, ending.size());
    return name;
}

} // namespace

foundation::Value AnimationCatalogue::values() {
    auto listing = foundation::PhoneFileSystem::contentsOfDirectory(folder);
    if (!listing)
        return {};
    foundation::Value values = foundation::Value::array();
    for (const std::string& name : *listing) {
        if (name != "supporting_files")
            values.addObject(name);
    }
    return values;
}

foundation::Value AnimationCatalogue::titles() {
    // NOTE: "supporting_files" goes by its raw name before ".json" comes out, so that a
    // "supporting_files.json" keeps its title and the titles stay aligned with the values.
    foundation::Value values = AnimationCatalogue::values();
    if (values.isNil())
        return {};
    foundation::Value titles = foundation::Value::array();
    for (const foundation::Value& name : values.arrayValue())
        titles.addObject(withoutJsonEnding(name.stringValue()));
    return titles;
}
