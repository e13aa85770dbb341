/*
 * Finds texts across the language sources that are alive. The current language is not stored here:
 * Current works it out on each call from the preference and the sources, so it can change when a
 * source comes or goes. SetCurrentLanguage writes that preference, and Changed tells listeners to
 * fetch their texts again.
 */
#include "platform/services/Localization.h"

#include <algorithm>

#include "platform/services/LanguageSource.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resettable.h"

namespace Platform {
namespace {

constexpr std::string_view PreferenceKey = "Language";

struct Translations {
    std::vector<Handle<LanguageSource>> Sources;
    Event<> Changed;
};

std::vector<const Language*> AllLanguages() {
    std::vector<const Language*> all;
    for (const LanguageSource* source : Localization::Sources()) {
        for (const Language& language : source->Languages) {
            // Languages are told apart by name alone. If two sources both have "English", the
            // first one's entry stands for both, and its code is the one reported.
            if (std::ranges::count(all, language.Name, &Language::Name) == 0) {
                all.push_back(&language);
            }
        }
    }
    return all;
}

std::vector<std::string> OfAllLanguages(std::string Language::*member) {
    std::vector<std::string> texts;
    for (const Language* language : AllLanguages()) {
        texts.push_back(language->*member);
    }
    return texts;
}

const Language* FindLanguage(std::string_view nameOrCode) {
    for (const Language* language : AllLanguages()) {
        // An empty text matches nothing, not even a language whose code was left empty.
        if (!nameOrCode.empty() && (language->Name == nameOrCode || language->Code == nameOrCode)) {
            return language;
        }
    }
    return nullptr;
}

const Language& Current() {
    // This gives callers something to refer to when there are no sources; its name and code are
    // empty.
    static const Language none;
    if (const Language* chosen = FindLanguage(Preferences::GetString(PreferenceKey))) {
        return *chosen;
    }
    const std::vector<const Language*> all = AllLanguages();
    return all.empty() ? none : *all.front();
}

}  // namespace

std::string Localization::Translate(std::string_view key) {
    const std::string& current = Current().Name;
    const std::string* fallback = nullptr;
    // The current language is sought in all sources before the fallback counts. If the first
    // source has only English "Yes" and the second has German "Ja", a German player gets "Ja".
    for (const LanguageSource* source : Sources()) {
        for (const Language& language : source->Languages) {
            const std::string* text = language.Find(key);
            if (text && language.Name == current) {
                return *text;
            }
            // Only the first language of a source can be the fallback, and the first source whose
            // first language has the key provides it.
            if (!fallback && &language == &source->Languages.front()) {
                fallback = text;
            }
        }
    }
    return fallback ? *fallback : std::string();
}

std::vector<std::string> Localization::Languages() {
    return OfAllLanguages(&Language::Name);
}

std::vector<std::string> Localization::LanguageCodes() {
    return OfAllLanguages(&Language::Code);
}

std::string Localization::CurrentLanguage() {
    return Current().Name;
}

std::string Localization::CurrentLanguageCode() {
    return Current().Code;
}

std::string Localization::CurrentRegion() {
    const std::string& code = Current().Code;
    const size_t dash = code.find('-');
    // The first dash decides: "en-GB" gives "GB", "en" gives an empty text, and "zh-Hans-CN" gives
    // "Hans-CN".
    return dash == code.npos ? "" : code.substr(dash + 1);
}

bool Localization::SetCurrentLanguage(std::string_view nameOrCode) {
    const Language* language = FindLanguage(nameOrCode);
    if (!language) {
        return false;
    }
    // This must be compared before the preference is written, since Current reads it. Comparing
    // addresses works because both sides come from AllLanguages, which yields one entry per name.
    const bool isAnother = language != &Current();
    // The name is stored even if a code was given. Choosing the language that is current by
    // default stores it too, but raises no event.
    Preferences::SetString(PreferenceKey, language->Name);
    if (isAnother) {
        Changed().Invoke();
    }
    return true;
}

Event<>& Localization::Changed() {
    return Resettable<Translations>().Changed;
}

void Localization::AddSource(LanguageSource& source) {
    Resettable<Translations>().Sources.emplace_back(source);
    Changed().Invoke();
}

std::vector<LanguageSource*> Localization::Sources() {
    auto& sources = Resettable<Translations>().Sources;
    // Sources do not sign off when they are destroyed; their dead handles are dropped here, at the
    // next use, and Changed is not raised for it.
    std::erase_if(sources, [](Handle<LanguageSource> source) { return !source; });
    return {sources.begin(), sources.end()};
}

}  // namespace Platform
