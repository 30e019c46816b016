#pragma once

#include <memory>
#include <string>

namespace runtime {

class Object;
class Class;
class Imp;

// An object reference as the platform passes it; nil is a null pointer.
using id = std::shared_ptr<Object>;
using weak_id = std::weak_ptr<Object>;
// A selector is its name, exactly as the platform spells it ("showWithBlackout:andBundleId:isUnlocked:").
using Selector = std::string;

} // namespace runtime
