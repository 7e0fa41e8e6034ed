/*
 * Builds the unattended environment and opens a resolver from an environment's hooks. In the
 * unattended environment the program folder comes from registry::mainProgramFolder, converted to a
 * path. Every candidate question gets an empty choice, and one renderer is shared. openResolver
 * turns a database engine error into null.
 */
#include "ConversionEnvironment.h"

#include "AppPaths.h"
#include "CandidateChooser.h"
#include "FormulaResolver.h"
#include "EngineError.h"
#include "FontCvtBitmap.h"
#include "WindowsDirectory.h"

namespace {

// Where no dialog can be shown: every question is left unanswered.
class NoDialog : public CandidateChooser {
public:
    CandidateChoice choose(const QString &, std::span<const Candidate>) override { return {}; }
};

} // namespace

ConversionEnvironment ConversionEnvironment::unattended()
{
    return {
        []() -> std::optional<std::filesystem::path> {
            if (const auto folder = registry::mainProgramFolder())
                return std::filesystem::path(folder->toStdU16String());
            return std::nullopt;
        },
        [] { return windowsdir::GetWindowsDirectory(); },
        []() -> CandidateChooser & {
            // Function-local statics give every call the same chooser and renderer, each built on
            // first use.
            static NoDialog noDialog;
            return noDialog;
        },
        []() -> FontCvtBitmap & {
            static FontCvtBitmap renderer;
            return renderer;
        },
    };
}

std::unique_ptr<FormulaResolver> ConversionEnvironment::openResolver(MissingCharacterLog &log) const
{
    try {
        // programFolder and chooser are the stored hooks, so a test's own versions are used here
        // too; an unknown folder and an EngineError both end in null.
        if (const auto folder = programFolder())
            return std::make_unique<FormulaResolver>(*folder, log, chooser());
    } catch (const dao::EngineError &) {
    }
    return nullptr;
}
