#pragma once

namespace office::page {

// The span of a page range: shared by the ranges over it, moved by every
// edit of the page.
struct PageSpan {
    int start = 0;
    int end = 0;
};

} // namespace office::page
