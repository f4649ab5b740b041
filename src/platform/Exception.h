#pragma once
// The general exception of the platform layer: driver, file and stream faults arrive as this
// class (or a subclass) and carry only their message.

#include <stdexcept>
#include <string>

namespace platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

}  // namespace platform
