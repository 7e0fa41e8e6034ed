#pragma once

#include <QString>

namespace office {

// The system clipboard as the hosts paste from it.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual void Clear() = 0;
    virtual void SetText(const QString& text) = 0;
    virtual QString Text() const = 0;
};

} // namespace office
