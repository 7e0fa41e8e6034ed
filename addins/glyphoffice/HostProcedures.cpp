/*
 * Picks a conversion command by its Tools item number.
 */
#include "HostProcedures.h"

#include <array>

namespace glyphoffice {

const std::function<void(office::Application&)>& HostProcedures::conversion(int toolItem) const
{
    static constexpr std::array items = {&HostProcedures::ConvertExpToGlyph, &HostProcedures::ConvertExpToImg,
                                         &HostProcedures::ConvertImgToExp};
    // Item 1 is index 0; an item outside 1 to 3 makes at() throw std::out_of_range.
    return this->*items.at(toolItem - 1);
}

} // namespace glyphoffice
