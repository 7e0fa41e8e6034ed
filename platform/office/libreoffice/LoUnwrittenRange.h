#pragma once

#include "office/TextRange.h"

#include <memory>

namespace office::libreoffice {

class LoUnwrittenStory;

// The empty range of a header or footer that is off. Reading it, moving it
// and selecting it change nothing; the first write turns the header or
// footer on and goes to its start.
class LoUnwrittenRange : public TextRange {
public:
    explicit LoUnwrittenRange(std::shared_ptr<LoUnwrittenStory> story);

    Story& story() override;
    int Start() const override { return real_ ? real_->Start() : 0; }
    int End() const override { return real_ ? real_->End() : 0; }
    void SetRange(int start, int end) override;
    QString Text() const override { return real_ ? real_->Text() : QString(); }
    void SetText(const QString& text) override { real().SetText(text); }
    CharFormat Format() const override { return real_ ? real_->Format() : CharFormat{}; }
    void SetFormat(const CharFormat& format) override { real().SetFormat(format); }
    void SetFontName(const QString& name) override { real().SetFontName(name); }
    void SetBaselineCentred() override { real().SetBaselineCentred(); }
    void Select() override;

private:
    TextRange& real();

    std::shared_ptr<LoUnwrittenStory> story_;
    std::shared_ptr<TextRange> real_;
};

} // namespace office::libreoffice
