/*
 * Declares an inline picture that holds its file, alternative text and name, and a weak link to
 * the story it stands in. Stories call place when they insert or clone it.
 */
#pragma once

#include "office/InlinePicture.h"

#include <QString>
#include <memory>

namespace office::memory {

class MemoryStory;

// A picture in a story's text. It knows its story while it stands in one.
class MemoryInlinePicture : public InlinePicture, public std::enable_shared_from_this<MemoryInlinePicture> {
public:
    explicit MemoryInlinePicture(QString file, QString alternativeText = {});

    QString AlternativeText() const override { return alternativeText_; }
    void SetAlternativeText(const QString& text) override;
    QString Name() const override { return name_; }
    void SetName(const QString& name) override;
    std::shared_ptr<TextRange> Range() override;
    void Delete() override;

    QString file() const { return file_; }
    // Called by the story on insertion or clone. Nothing here removes the link when the picture is
    // deleted; story() detects that case instead.
    void place(const std::shared_ptr<MemoryStory>& story) { story_ = story; }
    std::shared_ptr<MemoryInlinePicture> clone() const;

private:
    // Returns the owning story, or throws if the picture has left it.
    std::shared_ptr<MemoryStory> story() const;

    QString file_;
    QString alternativeText_;
    QString name_;
    // Held weakly, because the story owns the picture through its characters and a strong link
    // would keep both alive.
    std::weak_ptr<MemoryStory> story_;
};

} // namespace office::memory
