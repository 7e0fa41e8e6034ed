#include "ConversionEnvironment.h"

#include "AppPaths.h"
#include "ConversionRoad.h"
#include "DialogCandidateChooser.h"
#include "EngineError.h"
#include "FontCvtBitmap.h"
#include "WindowsDirectory.h"

ConversionEnvironment ConversionEnvironment::standard()
{
    return {
        []() -> std::optional<std::filesystem::path> {
            if (const auto folder = registry::mainProgramFolder())
                return std::filesystem::path(folder->toStdU16String());
            return std::nullopt;
        },
        [] { return windowsdir::GetWindowsDirectory(); },
        []() -> CandidateChooser & {
            static DialogCandidateChooser chooser;
            return chooser;
        },
        []() -> FontCvtBitmap & {
            static FontCvtBitmap renderer;
            return renderer;
        },
    };
}

std::unique_ptr<ConversionRoad> ConversionEnvironment::openRoad(MissingCharacterLog &log) const
{
    try {
        if (const auto folder = programFolder())
            return std::make_unique<ConversionRoad>(*folder, log, chooser());
    } catch (const dao::EngineError &) {
    }
    return nullptr;
}
