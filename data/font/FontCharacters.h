#pragma once

#include <filesystem>
#include <set>

// The characters that a font file (TrueType or OpenType, the first face of a
// collection) maps to a glyph through its Unicode character map, read
// through FreeType. A file FreeType cannot open throws std::runtime_error.
class FontCharacters
{
public:
    explicit FontCharacters(const std::filesystem::path &file);

    bool contains(char32_t character) const { return m_characters.contains(character); }
    std::size_t size() const { return m_characters.size(); }

private:
    std::set<char32_t> m_characters;
};
