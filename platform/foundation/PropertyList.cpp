/*
 * Turns property-list files into Value trees and back. Reading resolves the phone path, loads the
 * whole file with readFile and hands the bytes to parse, where libplist builds a node tree that
 * toValue copies before the tree is freed. Writing goes the other way: toPlist builds the tree,
 * xml turns it into text, and write puts the text on disk in one of two ways. A failure at one
 * step fails the whole call, so a caller gets a complete value or nothing.
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/PhoneFileSystem.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {

namespace {

// Deeper nesting than any settings file has is refused rather than risk the stack.
constexpr int maximumDepth = 512;

// Frees a node with everything below it, so a handle must hold a root and never a node that a
// container already owns.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

// Converts a node; answers false when the tree cannot be taken whole.
bool toValue(plist_t node, int depth, Value& out) {
    // The root is at depth 0 and each container passes depth + 1, so level 512 is still taken and
    // level 513 fails the whole conversion.
    if (depth > maximumDepth)
        return false;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        out = Value(value != 0);
        return true;
    }
    case PLIST_UINT: {
        // libplist keeps integers as 64 bits, negative ones in two's complement.
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // The cast brings the sign back: the bits 0xFFFFFFFFFFFFFFFF become -1.
        out = Value(static_cast<std::int64_t>(value));
        return true;
    }
    // A UID becomes a plain integer, so writing the value again gives an integer node and not a
    // UID.
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        out = Value(static_cast<std::int64_t>(value));
        return true;
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        out = Value(value);
        return true;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        // Taking the length from libplist, not from a terminator, keeps text with zero bytes in it
        // whole.
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        out = text ? Value(std::string(text, length)) : Value(std::string());
        return true;
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        // The pointer looks into the node, so the bytes are copied into Data before the tree goes
        // away.
        const char* bytes = plist_get_data_ptr(node, &length);
        const auto* first = reinterpret_cast<const std::uint8_t*>(bytes);
        out = bytes ? Value(Data(first, first + length)) : Value(Data());
        return true;
    }
    case PLIST_DATE: {
        int32_t seconds = 0, microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // The two parts are joined into one number: 10 seconds and 500000 microseconds become
        // 10.5.
        out = Value(Date{seconds + microseconds / 1e6});
        return true;
    }
    case PLIST_ARRAY: {
        Value::Array array;
        uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i) {
            Value element;
            // One element that cannot be converted gives up the whole array, and out is not
            // assigned.
            if (!toValue(plist_array_get_item(node, i), depth + 1, element))
                return false;
            array.push_back(std::move(element));
        }
        out = Value(std::move(array));
        return true;
    }
    case PLIST_DICT: {
        Value::Dictionary dictionary;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        // Starts true so that an empty dictionary counts as converted.
        bool whole = true;
        while (iterator) {
            char* key = nullptr;
            plist_t item = nullptr;
            // The key is a copy that the caller must free, while the item still belongs to the
            // dictionary.
            plist_dict_next_item(node, iterator, &key, &item);
            // A null item marks the end of the dictionary.
            if (!item) {
                std::free(key);
                break;
            }
            Value element;
            whole = key && toValue(item, depth + 1, element);
            if (whole)
                dictionary.insert_or_assign(key, std::move(element));
            // Freed before the loop can be left, so a failed element does not leak its key.
            std::free(key);
            if (!whole)
                break;
        }
        // Success and failure both pass here, which is why the loop breaks instead of returning.
        std::free(iterator);
        if (!whole)
            return false;
        out = Value(std::move(dictionary));
        return true;
    }
    default:
        return false;
    }
}

// Builds the node; null when the value cannot be written as a property list.
PlistHandle toPlist(const Value& value, int depth) {
    if (depth > maximumDepth)
        return nullptr;
    switch (value.kind()) {
    case Value::Kind::Boolean:
        return PlistHandle(plist_new_bool(value.boolValue() ? 1 : 0));
    case Value::Kind::Integer:
        return PlistHandle(plist_new_uint(static_cast<uint64_t>(value.integerValue())));
    case Value::Kind::Real:
        return PlistHandle(plist_new_real(value.doubleValue()));
    case Value::Kind::String:
        return PlistHandle(plist_new_string(value.stringValue().c_str()));
    case Value::Kind::Data: {
        const Data& data = value.dataValue();
        return PlistHandle(plist_new_data(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    case Value::Kind::Date: {
        // Rounding down keeps the fraction from being negative: -0.25 becomes -1 second and 750000
        // microseconds, which toValue adds up to -0.25 again.
        double moment = value.dateValue().sinceReferenceDate;
        double seconds = std::floor(moment);
        // The range is tested before the cast, which is undefined for a double outside it. NaN
        // would pass both comparisons, hence isfinite.
        if (!std::isfinite(moment) || seconds < std::numeric_limits<int32_t>::min() ||
            seconds > std::numeric_limits<int32_t>::max())
            return nullptr;
        // A fraction such as 0.9999999 rounds to 1000000 microseconds, a full second, so it is
        // held at 999999.
        auto microseconds = static_cast<int32_t>(std::min(999999.0, std::round((moment - seconds) * 1e6)));
        return PlistHandle(plist_new_date(static_cast<int32_t>(seconds), microseconds));
    }
    case Value::Kind::Array: {
        // The handle owns the half-built array, so an early return frees it with the elements
        // added so far.
        PlistHandle array(plist_new_array());
        for (const Value& element : value.arrayValue()) {
            PlistHandle item = toPlist(element, depth + 1);
            if (!item)
                return nullptr;
            // The array takes over the item; without release both would free it.
            plist_array_append_item(array.get(), item.release());
        }
        return array;
    }
    case Value::Kind::Dictionary: {
        PlistHandle dictionary(plist_new_dict());
        for (const auto& [key, element] : value.dictionaryValue()) {
            PlistHandle item = toPlist(element, depth + 1);
            if (!item)
                return nullptr;
            plist_dict_set_item(dictionary.get(), key.c_str(), item.release());
        }
        return dictionary;
    }
    default:
        return nullptr; // nil and NSNull have no property-list form
    }
}

std::optional<std::string> readFile(const std::string& path) {
    // Non-blocking, so that a FIFO at the path cannot stall the reader; a regular file ignores it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::string bytes;
    // The type is checked on the open descriptor, so it is the file being read that is checked,
    // whatever happens to the path meanwhile.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    char buffer[16384];
    while (ok) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // A count of 0 is the end of the file; a negative one is an error and drops what was
            // read.
            ok = count == 0;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
        // Stops at the largest size parse can pass to libplist, before a bigger file fills the
        // memory.
        ok = bytes.size() <= std::numeric_limits<uint32_t>::max();
    }
    ::close(fd);
    return ok ? std::optional(std::move(bytes)) : std::nullopt;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes, so the next one goes on from where it stopped.
        ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Opening cuts an existing file to nothing, so a failure after that leaves it incomplete.
bool writeDirectly(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes);
    // The close comes first in the expression so that it also runs after a failed write.
    return ::close(fd) == 0 && ok;
}

bool writeAtomically(const std::string& path, const std::string& bytes) {
    std::string::size_type slash = path.rfind('/');
    // For "/a/b.plist" the folder is "/a/" and the temporary file "/a/.b.plist.XXXXXX", whose X's
    // mkstemp fills in. It must share the folder because rename does not work across file systems.
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        return false;
    std::string temporary = folder + "." + name + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // mkstemp creates the file for its owner alone, so other users could not read the result
    // without this.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    // The rename comes after a successful write and close, so an incomplete file never replaces
    // the old one.
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

} // namespace

Value PropertyList::parse(std::string_view bytes) {
    // libplist takes a 32-bit length, so a longer input is refused here instead of being cut by
    // the cast.
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max())
        return {};
    plist_t node = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &node);
    if (!node)
        return {};
    PlistHandle root(node);
    Value value;
    return toValue(root.get(), 0, value) ? value : Value();
}

std::optional<std::string> PropertyList::xml(const Value& value) {
    PlistHandle root = toPlist(value, 0);
    if (!root)
        return std::nullopt;
    char* text = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &text, &length);
    if (!text)
        return std::nullopt;
    // The text is libplist's buffer: it is copied first, then given back through libplist's own
    // function.
    std::string out(text, length);
    plist_to_xml_free(text);
    return out;
}

Value PropertyList::read(std::string_view phonePath) {
    std::optional<std::string> bytes = readFile(PhoneFileSystem::resolve(phonePath));
    return bytes ? parse(*bytes) : Value();
}

Value PropertyList::readDictionary(std::string_view phonePath) {
    Value value = read(phonePath);
    return value.isDictionary() ? value : Value();
}

bool PropertyList::write(std::string_view phonePath, const Value& value, Atomically atomically) {
    std::string path = PhoneFileSystem::resolve(phonePath);
    // The text is made before a file is opened, so a value that cannot be converted leaves the
    // file alone in both modes.
    std::optional<std::string> bytes = xml(value);
    if (path.empty() || !bytes)
        return false;
    return atomically == Atomically::Yes ? writeAtomically(path, *bytes) : writeDirectly(path, *bytes);
}

} // namespace foundation
