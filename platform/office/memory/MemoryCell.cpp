/*
 * A cell of the in-memory host whose value is its story's text. Replace searches that text and
 * rewrites each match through a range of the story.
 */
#include "MemoryCell.h"

#include "office/TextRange.h"


namespace office::memory {

MemoryCell::MemoryCell(int row, int column, std::shared_ptr<MemoryStory> text, std::function<void(int, int)> activate)
    : row_(row), column_(column), text_(std::move(text)), activate_(std::move(activate))
{
}

void MemoryCell::SetValue(const QString& text)
{
    text_->Content()->SetText(text);
}

void MemoryCell::Replace(const QString& what, const QString& replacement)
{
    if (what.isEmpty())
        return;
    // Each search resumes just after the replacement it wrote, so a replacement that contains
    // `what` is not matched again: in "a", replacing "a" with "aa" searches again from 2 and
    // stops. An empty `what` returns early, as it would match everywhere.
    for (int at = text_->Text().indexOf(what); at >= 0;
         at = text_->Text().indexOf(what, at + int(replacement.size())))
        text_->Range(at, at + int(what.size()))->SetText(replacement);
}

} // namespace office::memory
