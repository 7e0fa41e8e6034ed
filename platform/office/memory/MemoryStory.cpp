/*
 * Implements a story that stores text alongside one Character record per character: its format, an
 * optional inline picture and a paragraph baseline flag. The two sequences stay the same length
 * through every edit. Edits go through splice, which hands the watched spans of open ranges to
 * followEdit and marks the attached document unsaved. Ranges and pictures need the story to be
 * owned by a shared_ptr, because both use shared_from_this.
 */
#include "MemoryStory.h"

#include "MemoryInlinePicture.h"
#include "MemoryTextRange.h"
#include "office/RangeFollow.h"

#include <algorithm>

namespace office::memory {

namespace {

// The object replacement character, which occupies the single text position of each inline
// picture.
constexpr QChar PictureCharacter(0xFFFC);

// Both carriage return and line feed end a paragraph.
bool isParagraphEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

MemoryStory::MemoryStory(StoryType type, CharFormat defaultFormat)
    : type_(type), defaultFormat_(std::move(defaultFormat))
{
}

std::shared_ptr<TextRange> MemoryStory::Range(int start, int end)
{
    const int from = clamp(start);
    // Clamps both ends and never lets end fall below start. For example, on a 10-character story,
    // Range(12, 3) gives the empty range [10, 10).
    return std::make_shared<MemoryTextRange>(shared_from_this(), from, std::max(from, clamp(end)));
}

int MemoryStory::clamp(int position) const
{
    return std::clamp(position, 0, Length());
}

// Used by builders. This does not mark the document changed.
void MemoryStory::append(const QString& text, const CharFormat& format)
{
    text_ += text;
    // One record per added character keeps characters_ aligned with text_.
    characters_.insert(characters_.end(), text.size(), Character{format, nullptr});
}

void MemoryStory::appendPicture(const std::shared_ptr<MemoryInlinePicture>& picture, const CharFormat& format)
{
    text_ += PictureCharacter;
    characters_.push_back(Character{format, picture});
    // The story must already be owned by a shared_ptr for shared_from_this to work here.
    picture->place(shared_from_this());
}

// The story keeps only weak pointers, so a span lives exactly as long as the range holding it.
// Expired entries are pruned on each call.
std::shared_ptr<MemoryStory::Span> MemoryStory::watch(int start, int end)
{
    std::erase_if(spans_, [](const std::weak_ptr<Span>& span) { return span.expired(); });
    auto span = std::make_shared<Span>(Span{start, end});
    spans_.push_back(span);
    return span;
}

void MemoryStory::splice(int start, int end, const QString& text, const std::vector<Character>& characters, Span& edited)
{
    // Clamped like Range, so an out-of-order or out-of-bounds request becomes a valid, possibly
    // empty, interval.
    start = clamp(start);
    end = std::max(start, clamp(end));
    text_.replace(start, end - start, text);
    // Erases and then inserts at the same start, so characters_ ends up matching the replaced
    // text_ index for index.
    characters_.erase(characters_.begin() + start, characters_.begin() + end);
    characters_.insert(characters_.begin() + start, characters.begin(), characters.end());
    const int length = int(text.size());
    // followEdit receives the old bounds and the new length before edited is overwritten.
    followEdit(spans_, edited, start, end, length);
    // edited ends up covering just the new text. For example, replacing [2, 5) with "ab" leaves
    // edited at [2, 4).
    edited.start = start;
    edited.end = start + length;
    changed();
}

void MemoryStory::replace(int start, int end, const QString& text, Span& edited)
{
    // The new text takes its format from the first replaced character. For a pure insertion (start
    // == end), it takes the format of the character before the insertion point; formatAt clamps -1
    // to 0, and an empty story gives the default format. The baseline flag comes from the
    // character at start.
    Character model{formatAt(start < end ? start : start - 1), nullptr, baselineCentred(start)};
    splice(start, end, text, std::vector<Character>(text.size(), model), edited);
}

void MemoryStory::replaceByPicture(int start, int end, const std::shared_ptr<MemoryInlinePicture>& picture, Span& edited)
{
    Character model{formatAt(start < end ? start : start - 1), picture, baselineCentred(start)};
    // The picture gets one placeholder character that carries it.
    splice(start, end, QString(PictureCharacter), {model}, edited);
    // Placed after the splice, so positionOf already finds it.
    picture->place(shared_from_this());
}

CharFormat MemoryStory::formatAt(int position) const
{
    // An empty story answers with its default format. setFormat updates that default, so the first
    // text inserted picks it up.
    if (characters_.empty())
        return defaultFormat_;
    // Positions are clamped to the last character. For example, asking for position 12 on a
    // 5-character story reads character 4.
    return characters_[std::clamp(position, 0, Length() - 1)].format;
}

void MemoryStory::setFormat(int start, int end, const CharFormat& format)
{
    // Only characters in the clamped [start, end) change.
    for (int i = clamp(start); i < clamp(end); ++i)
        characters_[i].format = format;
    if (characters_.empty())
        defaultFormat_ = format;
    changed();
}

void MemoryStory::setFontName(int start, int end, const QString& name)
{
    for (int i = clamp(start); i < clamp(end); ++i)
        characters_[i].format.fontName = name;
    changed();
}

// Returns false for an empty story. Otherwise positions are clamped like formatAt.
bool MemoryStory::baselineCentred(int position) const
{
    if (characters_.empty())
        return false;
    return characters_[std::clamp(position, 0, Length() - 1)].baselineCentred;
}

void MemoryStory::setBaselineCentred(int start, int end)
{
    // Widens the range to whole paragraphs. For example, in "ab\rcd\ref", the call (3, 4) moves
    // back to 3 (after the \r at 2) and forward to the \r at 5, so it marks "cd" and leaves the
    // paragraph breaks unmarked.
    int from = clamp(start);
    while (from > 0 && !isParagraphEnd(text_[from - 1]))
        --from;
    int to = clamp(end);
    while (to < Length() && !isParagraphEnd(text_[to]))
        ++to;
    for (int i = from; i < to; ++i)
        characters_[i].baselineCentred = true;
    changed();
}

std::shared_ptr<MemoryInlinePicture> MemoryStory::pictureAt(int position) const
{
    // Returns null outside [0, Length), and also where the character is plain text.
    if (position < 0 || position >= Length())
        return nullptr;
    return characters_[position].picture;
}

std::vector<std::shared_ptr<MemoryInlinePicture>> MemoryStory::pictures() const
{
    std::vector<std::shared_ptr<MemoryInlinePicture>> result;
    for (const auto& character : characters_)
        if (character.picture)
            result.push_back(character.picture);
    return result;
}

int MemoryStory::positionOf(const MemoryInlinePicture& picture) const
{
    // A linear search by identity. It returns -1 once the picture has been removed, which
    // MemoryInlinePicture relies on to detect deletion.
    for (int i = 0; i < Length(); ++i)
        if (characters_[i].picture.get() == &picture)
            return i;
    return -1;
}

void MemoryStory::attach(const std::shared_ptr<MemoryDocumentState>& state)
{
    state_ = state;
}

void MemoryStory::changed()
{
    // Only an attached story can mark a document unsaved, so builder-time edits leave the saved
    // flag alone.
    if (state_)
        state_->saved = false;
}

std::shared_ptr<MemoryStory> MemoryStory::clone() const
{
    // The copy has no state and no watched spans, so existing ranges stay on the original.
    auto copy = std::make_shared<MemoryStory>(type_, defaultFormat_);
    copy->text_ = text_;
    copy->characters_ = characters_;
    for (auto& character : copy->characters_)
        if (character.picture) {
            // Each picture is copied and placed in the copy, so the original pictures still report
            // the original story.
            character.picture = character.picture->clone();
            character.picture->place(copy);
        }
    return copy;
}

} // namespace office::memory
