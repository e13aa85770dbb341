#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace Platform {

class LanguageSource;

/// Translation by key, from the language sources that are in the scene.
namespace Localization {

/// In the current language, or else in a source's first. Empty when no source has the key.
std::string Translate(std::string_view key);

/// Names and codes, each language once, in the sources' order.
std::vector<std::string> Languages();
std::vector<std::string> LanguageCodes();

/// The first language until another is chosen; empty when there is none.
std::string CurrentLanguage();
std::string CurrentLanguageCode();
/// What follows the dash in the code, if anything.
std::string CurrentRegion();

/// By name or code; the choice is kept in the preferences. False, and no change, for a language
/// that no source has.
bool SetCurrentLanguage(std::string_view nameOrCode);

/// Raised when translations may have changed: a source came, or the language is another.
Event<>& Changed();

void AddSource(LanguageSource& source);
std::vector<LanguageSource*> Sources();

}  // namespace Localization
}  // namespace Platform
