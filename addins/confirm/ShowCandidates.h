#pragma once

#include "Candidate.h"
#include "CandidateChooser.h"

#include <QString>

#include <optional>
#include <span>

class MissingCharacterLog;

// Offers the first eight candidates of the formula `CurrentItem` through the
// chooser. Returns the chosen candidate, whose fields the conversion copies
// into its chosen character, font, font number and formula fields; nullopt
// when nothing is to be written. "以上皆非" also adds the formula to the log;
// a dialog closed without a choice logs nothing, so the formula is asked again
// at its next occurrence.
std::optional<Candidate> ShowCandidates(CandidateChooser &chooser, const QString &CurrentItem,
                                        std::span<const Candidate> candidates,
                                        MissingCharacterLog &log);
