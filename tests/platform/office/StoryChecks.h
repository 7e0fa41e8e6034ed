#pragma once

#include "office/Story.h"

#include <QString>

#include <functional>
#include <memory>

// Checks that every kind of story of every host meets alike: a Word
// document's main text, a cell's characters, a shape's text frame, a table
// cell. `storyOf` gives a story holding the text (a new one, or one
// rewritten to it).
using StoryOf = std::function<std::shared_ptr<office::Story>(const QString& text)>;

// Ranges of "0123456789" moved by counts, collapsed and set.
void expectRangesMoveByCounts(const StoryOf& storyOf);
// Ranges of "0123456789" after an edit elsewhere through another range.
void expectRangesFollowEdits(const StoryOf& storyOf);
// Paragraphs read as "\n", ranges moved across them, two of them joined.
void expectParagraphs(const StoryOf& storyOf);
