/*
 * Declares a command bar control held in memory. Its properties are stored plainly, its id and
 * type are fixed at construction, and it keeps a weak link to its bar.
 */
#pragma once

#include "office/CommandBarControl.h"

#include <memory>

namespace office::memory {

class MemoryCommandBar;

class MemoryCommandBarControl : public CommandBarControl,
                                public std::enable_shared_from_this<MemoryCommandBarControl> {
public:
    MemoryCommandBarControl(std::weak_ptr<MemoryCommandBar> bar, int id, int type);

    int Id() const override { return id_; }
    int Type() const override { return type_; }
    QString Tag() const override { return tag_; }
    void SetTag(const QString& tag) override { tag_ = tag; }
    QString Caption() const override { return caption_; }
    void SetCaption(const QString& caption) override { caption_ = caption; }
    QString OnAction() const override { return onAction_; }
    void SetOnAction(const QString& onAction) override { onAction_ = onAction; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    bool BeginGroup() const override { return beginGroup_; }
    void SetBeginGroup(bool beginGroup) override { beginGroup_ = beginGroup; }
    int Style() const override { return style_; }
    void SetStyle(int style) override { style_ = style; }
    QString BarName() const override;
    void Delete() override;
    std::unique_ptr<ClickBinding> BindClick(std::function<void()> handler) override;
    void Execute() override;

private:
    std::shared_ptr<MemoryCommandBar> bar() const;

    // Weak because the bar holds its controls by shared_ptr; a strong link back would form a cycle
    // that keeps both alive.
    std::weak_ptr<MemoryCommandBar> bar_;
    // CustomControlId for controls added through AddControl, or the host's command id for
    // built-ins.
    int id_;
    int type_;
    // The key that click handlers are bound under and fired by.
    QString tag_;
    QString caption_;
    QString onAction_;
    bool visible_ = true;
    bool beginGroup_ = false;
    int style_ = 0;
};

} // namespace office::memory
