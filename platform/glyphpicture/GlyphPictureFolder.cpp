#include "GlyphPictureFolder.h"

#include <limits>
#include <string>

namespace glyphPictureFolder {

std::optional<std::filesystem::path> GlyphTempFolder(const std::filesystem::path &windowsDir)
{
    const std::filesystem::path folder = windowsDir / "Temp" / "GlyphkeepTempDir";
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    return folder;
}

std::optional<std::filesystem::path> nextPictureFile(const std::filesystem::path &folder,
                                                     short &counter)
{
    std::error_code error;
    for (int number = counter + 1; number <= std::numeric_limits<short>::max(); ++number) {
        std::filesystem::path file = folder / ("~cp" + std::to_string(number) + ".bmp");
        if (!std::filesystem::exists(file, error) && !error) {
            counter = static_cast<short>(number);
            return file;
        }
    }
    return std::nullopt;
}

} // namespace glyphPictureFolder
