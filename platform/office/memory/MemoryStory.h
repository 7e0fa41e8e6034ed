#pragma once

#include "MemoryDocumentState.h"
#include "office/Story.h"

#include <QString>
#include <memory>
#include <vector>

namespace office::memory {

class MemoryInlinePicture;

// A story held in memory: its text, a format per character and the inline
// pictures standing at their positions (U+FFFC). Ranges over it are kept
// up to date through every edit.
class MemoryStory : public Story, public std::enable_shared_from_this<MemoryStory> {
public:
    // The span of one range; shared with the range, watched by the story.
    struct Span {
        int start = 0;
        int end = 0;
    };

    explicit MemoryStory(StoryType type = StoryType::Other, CharFormat defaultFormat = {});

    StoryType Type() const override { return type_; }
    void setType(StoryType type) { type_ = type; }
    QString Text() const override { return text_; }
    int Length() const override { return int(text_.size()); }
    std::shared_ptr<TextRange> Range(int start, int end) override;

    // Appends text in a format (builders).
    void append(const QString& text, const CharFormat& format);
    void appendPicture(const std::shared_ptr<MemoryInlinePicture>& picture, const CharFormat& format);

    // Replaces [start, end) and moves every watched span; `edited` takes the
    // new text. Returns nothing; marks the document changed.
    void replace(int start, int end, const QString& text, Span& edited);
    void replaceByPicture(int start, int end, const std::shared_ptr<MemoryInlinePicture>& picture, Span& edited);

    CharFormat formatAt(int position) const;
    void setFormat(int start, int end, const CharFormat& format);
    void setFontName(int start, int end, const QString& name);
    bool baselineCentred(int position) const;
    void setBaselineCentred(int start, int end);

    std::shared_ptr<MemoryInlinePicture> pictureAt(int position) const;
    std::vector<std::shared_ptr<MemoryInlinePicture>> pictures() const;
    int positionOf(const MemoryInlinePicture& picture) const;

    std::shared_ptr<Span> watch(int start, int end);
    void attach(const std::shared_ptr<MemoryDocumentState>& state);
    std::shared_ptr<MemoryDocumentState> state() const { return state_; }
    // A copy with the same text, formats and (copied) pictures.
    std::shared_ptr<MemoryStory> clone() const;

private:
    struct Character {
        CharFormat format;
        std::shared_ptr<MemoryInlinePicture> picture;
        bool baselineCentred = false; // of the character's paragraph
    };

    int clamp(int position) const;
    void splice(int start, int end, const QString& text, const std::vector<Character>& characters, Span& edited);
    void changed();

    StoryType type_;
    CharFormat defaultFormat_;
    QString text_;
    std::vector<Character> characters_;
    std::vector<std::weak_ptr<Span>> spans_;
    std::shared_ptr<MemoryDocumentState> state_;
};

} // namespace office::memory
