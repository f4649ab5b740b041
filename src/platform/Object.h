#pragma once
// The root of objects that announce themselves as the sender of a notification.

namespace platform {

class TObject {
public:
    virtual ~TObject() = default;
};

}  // namespace platform
