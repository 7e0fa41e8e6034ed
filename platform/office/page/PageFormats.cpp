#include "PageFormats.h"

#include <array>

namespace office::page {

short FontSizeText(const QString &size)
{
    static constexpr std::array<short, 7> points{8, 10, 12, 14, 18, 24, 36};
    if (size.size() == 1 && size[0] >= u'1' && size[0] <= u'7')
        return points[size[0].unicode() - u'1'];
    return 12;
}

std::optional<std::uint32_t> pageColor(const QString &text)
{
    const QString digits = text.trimmed().startsWith(u'#') ? text.trimmed().mid(1) : text.trimmed();
    if (digits.size() != 6)
        return std::nullopt;
    bool ok = false;
    const std::uint32_t rgb = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    const std::uint32_t red = (rgb >> 16) & 0xFF;
    const std::uint32_t green = (rgb >> 8) & 0xFF;
    const std::uint32_t blue = rgb & 0xFF;
    return red | (green << 8) | (blue << 16);
}

} // namespace office::page
