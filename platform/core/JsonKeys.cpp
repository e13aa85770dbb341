/*
 * Feeds a JSON text through the library's event parser to find keys that an object repeats, and
 * searches raw text for the place where a key is written. The listener keeps a stack with one
 * scope for each open object or array: keys and values update the innermost one, and the way to a
 * repeated key is read off those around it. The raw search shares no state with the listener.
 */
#include "platform/core/JsonKeys.h"

#include <fmt/format.h>

#include <unordered_set>

#include "platform/core/Json.h"

namespace Platform {
namespace {

/// Listens to the parser without building anything.
class KeyListener final : public nlohmann::json_sax<Json> {
public:
    explicit KeyListener(size_t most) : m_most(most) {}

    std::vector<KeyWrittenTwice> Found;

    bool start_object(size_t) override { return Open(true); }
    bool start_array(size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& key) override {
        Scope& scope = m_scopes.back();
        // A key written three times is reported twice, once for each repeat.
        if (!scope.Keys.insert(key).second) {
            Found.push_back({key, Path()});
        }
        scope.Name = key;
        // False ends the parse, so nothing after the last wanted find is read.
        return Found.size() < m_most;
    }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool parse_error(size_t, const std::string&, const Json::exception&) override { return false; }

private:
    struct Scope {
        bool IsObject = false;
        /// Of an object: the keys so far, and the last of them. Of an array: the elements so far.
        std::unordered_set<std::string> Keys;
        std::string Name;
        size_t Elements = 0;
    };

    bool Value() {
        if (!m_scopes.empty() && !m_scopes.back().IsObject) {
            ++m_scopes.back().Elements;
        }
        return true;
    }

    bool Open(bool isObject) {
        // Counted before the push, so that the new container is an element of the array around it,
        // not of itself.
        Value();
        m_scopes.push_back({.IsObject = isObject});
        return true;
    }

    bool Close() {
        m_scopes.pop_back();
        return true;
    }

    /// Of the object whose key is being read.
    std::string Path() const {
        std::string path;
        // The innermost scope is left out, as its name is a key inside the object sought. An array
        // counts an element when it opens, so an object opened third has Elements at 3 and gives
        // "[2]".
        for (size_t i = 0; i + 1 < m_scopes.size(); ++i) {
            const Scope& scope = m_scopes[i];
            path += scope.IsObject ? (path.empty() ? "" : ".") + scope.Name
                                   : fmt::format("[{}]", scope.Elements - 1);
        }
        return path;
    }

    size_t m_most;
    std::vector<Scope> m_scopes;
};

}  // namespace

std::string KeyWrittenTwice::Text() const {
    return fmt::format("the key {:?} is written twice in one object{}; the last one counts", Key,
                       Where.empty() ? "" : " (at " + Where + ")");
}

std::vector<KeyWrittenTwice> KeysWrittenTwice(std::string_view text, size_t most) {
    KeyListener listener(most);
    if (most > 0) {
        Json::sax_parse(text, &listener);
    }
    return std::move(listener.Found);
}

size_t KeyAt(std::string_view text, std::string_view key, size_t from) {
    const std::string quoted = fmt::format("\"{}\"", key);
    for (size_t at = text.find(quoted, from); at != std::string_view::npos;
         at = text.find(quoted, at + 1)) {
        const size_t next = text.find_first_not_of(" \t\r\n", at + quoted.size());
        // In {"a\"Route": 1} the search for Route matches from the escaped quote and a colon
        // follows, yet the key is another one.
        const bool escaped = at > 0 && text[at - 1] == '\\';
        if (!escaped && next != std::string_view::npos && text[next] == ':') {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace Platform
