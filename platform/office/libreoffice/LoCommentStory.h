#pragma once

#include "LoStory.h"

#include <com/sun/star/beans/XPropertySet.hpp>

namespace office::libreoffice {

// A Writer comment as a story. A comment the office read from a file holds
// its plain text alone until a comment window of a view shows it: its text
// object, which edits go through, reads empty until it is first written to,
// and keeps its edits to itself. Such a comment's text object is made to take
// up the comment's text, and each edit is handed back to the comment as its
// plain text (the office keeps no character format of a comment written so).
class LoCommentStory : public LoStory {
public:
    // The comment's text story, or null when the comment has no text object.
    static std::shared_ptr<LoCommentStory> of(const css::uno::Reference<css::beans::XPropertySet>& comment, Selector select,
                                              css::uno::Reference<css::frame::XModel> writer);

    LoCommentStory(css::uno::Reference<css::beans::XPropertySet> comment, css::uno::Reference<css::text::XText> text,
                   bool plain, Selector select, css::uno::Reference<css::frame::XModel> writer);

protected:
    void edited() override;

private:
    css::uno::Reference<css::beans::XPropertySet> comment_;
    bool plain_; // its text lives in the comment's plain text
};

} // namespace office::libreoffice
