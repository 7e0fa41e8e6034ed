/*
 * Holds the clipboard as one string in memory: Text returns what was last set, and Clear empties
 * it.
 */
#pragma once

#include "office/Clipboard.h"

namespace office::memory {

class MemoryClipboard : public Clipboard {
public:
    void Clear() override { text_.clear(); }
    void SetText(const QString& text) override { text_ = text; }
    QString Text() const override { return text_; }

private:
    QString text_;
};

} // namespace office::memory
