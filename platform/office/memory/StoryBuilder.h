/*
 * Declares the chained builder of story text. The constructor's text becomes the first run, and
 * its format becomes the base format that run, hidden and picture reuse.
 */
#pragma once

#include "MemoryStory.h"

#include <QString>
#include <memory>

namespace office::memory {

// Text for test documents, run by run:
//   StoryBuilder(u"甲"_s).run(u"乙"_s, kai).hidden(u"x"_s).picture(u"a.bmp"_s, u"●＝木"_s).build()
class StoryBuilder {
public:
    explicit StoryBuilder(const QString& text = {}, CharFormat format = {});

    StoryBuilder& run(const QString& text, const CharFormat& format);
    // Without a format, the run takes the constructor's base format.
    StoryBuilder& run(const QString& text) { return run(text, format_); }
    StoryBuilder& hidden(const QString& text);
    StoryBuilder& picture(const QString& file, const QString& alternativeText);
    std::shared_ptr<MemoryStory> build() const;

private:
    CharFormat format_;
    std::shared_ptr<MemoryStory> story_;
};

} // namespace office::memory
