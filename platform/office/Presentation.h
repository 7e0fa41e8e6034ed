#pragma once

#include "Document.h"
#include "Slide.h"

#include <memory>
#include <vector>

namespace office {

inline const QString PowerPointBinaryFormat = QStringLiteral("MS PowerPoint 97");
inline const QString PowerPointOpenXmlFormat = QStringLiteral("Impress MS PowerPoint 2007 XML");
// PowerPoint's normal view.
inline constexpr int PowerPointNormalView = 9;

// A PowerPoint presentation (an Impress document).
class Presentation : public Document {
public:
    virtual std::vector<std::shared_ptr<Slide>> Slides() = 0;
};

} // namespace office
