#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Platform {

/// An asset: one JSON record from keys to texts.
struct TermTable {
    std::map<std::string, std::string, std::less<>> Texts;
};

struct Language {
    static void Describe(FieldTable<Language>& table);

    /// The text of a key, or null.
    const std::string* Find(std::string_view key) const;

    /// Such as "English" and "en-GB".
    std::string Name;
    std::string Code;
    /// Searched first, then the tables in order.
    std::map<std::string, std::string, std::less<>> Terms;
    std::vector<std::shared_ptr<const TermTable>> Tables;
};

/// Lends its languages to `Localization` from when it wakes until it is destroyed. The first one
/// fills the gaps in the others.
class LanguageSource : public Component {
public:
    static void Describe(FieldTable<LanguageSource>& table);

    std::vector<Language> Languages;

protected:
    void OnWake() override;
};

/// Makes language sources and their tables known to files.
void RegisterServiceTypes();

}  // namespace Platform
