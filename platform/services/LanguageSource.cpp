/*
 * Looks up texts by key within one language, and connects language sources and term tables to the
 * rest of the program. A source announces itself to Localization when it wakes;
 * RegisterServiceTypes has to run before files can name either type.
 */
#include "platform/services/LanguageSource.h"

#include "platform/assets/Assets.h"
#include "platform/services/Localization.h"

namespace Platform {

void Language::Describe(FieldTable<Language>& table) {
    table.Field("Name", &Language::Name)
        .Field("Code", &Language::Code)
        .Field("Terms", &Language::Terms)
        .Field("Tables", &Language::Tables);
}

const std::string* Language::Find(std::string_view key) const {
    const auto findIn = [key](const auto& texts) {
        const auto found = texts.find(key);
        return found == texts.end() ? nullptr : &found->second;
    };
    const std::string* text = findIn(Terms);
    for (const auto& table : Tables) {
        // The first hit wins: a key in Terms hides the same key in the tables, and an earlier
        // table hides a later one. Empty table pointers are skipped.
        if (!text && table) {
            text = findIn(table->Texts);
        }
    }
    return text;
}

void LanguageSource::Describe(FieldTable<LanguageSource>& table) {
    table.Field("Languages", &LanguageSource::Languages);
}

void LanguageSource::OnWake() {
    Localization::AddSource(*this);
}

void RegisterServiceTypes() {
    RegisterTypes<LanguageSource>();
    Assets::RegisterLoader<TermTable>([](const AssetSource& source) {
        const auto table = std::make_shared<TermTable>();
        table->Texts = FromValue<decltype(table->Texts)>(Value::FromJson(source.ReadJson()));
        return table;
    });
}

}  // namespace Platform
