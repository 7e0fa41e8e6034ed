/*
 * Builds an environment whose character type is UTF-8. The locale variables are checked in
 * precedence order, and unless the first non-empty one already names UTF-8, LC_ALL and LC_CTYPE
 * are replaced by LC_CTYPE=C.UTF-8. LANG is kept, so the other locale categories still follow it.
 */
#include "Utf8Locale.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

extern char** environ;

namespace office::libreoffice {

namespace {

// An entry matches only when '=' follows the name, so "LANGUAGE=..." is not taken for "LANG".
std::optional<std::string_view> valueOf(const std::vector<std::string>& environment, std::string_view name)
{
    for (const std::string& entry : environment) {
        const std::string_view view(entry);
        if (view.size() > name.size() && view.substr(0, name.size()) == name && view[name.size()] == '=')
            return view.substr(name.size() + 1);
    }
    return std::nullopt;
}

// "zh_TW.UTF-8", "C.utf8", any case.
bool namesUtf8(std::string_view locale)
{
    // Hyphens are dropped and letters lowered, so "C.UTF-8" and "en_US.utf8" both contain ".utf8".
    std::string lower;
    for (const char c : locale)
        if (c != '-')
            lower += char(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(".utf8") != std::string::npos;
}

void drop(std::vector<std::string>& environment, std::string_view name)
{
    // Removes every entry with that name, duplicates included.
    std::erase_if(environment, [name](const std::string& entry) {
        return entry.size() > name.size() && std::string_view(entry).substr(0, name.size()) == name
            && entry[name.size()] == '=';
    });
}

} // namespace

std::vector<std::string> withUtf8Locale(std::vector<std::string> environment)
{
    // Only the first non-empty variable decides. With LC_ALL="" and LANG="de_DE.UTF-8", the
    // environment comes back unchanged. With LC_CTYPE="C" and LANG="en_US.UTF-8", the loop stops
    // at LC_CTYPE and the environment is rewritten.
    for (const std::string_view name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const std::optional<std::string_view> value = valueOf(environment, name);
        if (value && !value->empty()) {
            if (namesUtf8(*value))
                return environment;
            break;
        }
    }
    drop(environment, "LC_ALL");
    drop(environment, "LC_CTYPE");
    environment.push_back("LC_CTYPE=C.UTF-8");
    return environment;
}

std::vector<std::string> utf8Environment()
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    return withUtf8Locale(std::move(environment));
}

} // namespace office::libreoffice
