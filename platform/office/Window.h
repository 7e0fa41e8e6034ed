#pragma once

#include "Selection.h"

namespace office {

// A document window. View types keep the hosts' numbers (Word's normal view is
// 1, PowerPoint's normal view 9); a host without such views reports its one
// view and ignores a change.
class Window {
public:
    virtual ~Window() = default;

    virtual Selection& selection() = 0;
    virtual int ViewType() const = 0;
    virtual void SetViewType(int viewType) = 0;
    virtual bool SplitSpecial() const = 0;
    virtual void SetSplitSpecial(bool split) = 0;
    // The slide shown in a presentation window, from 1; 0 elsewhere.
    virtual int SlideIndex() const = 0;
    virtual void GotoSlide(int index) = 0;
};

} // namespace office
