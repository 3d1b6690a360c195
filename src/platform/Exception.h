#pragma once

#include <exception>
#include <utility>

#include "AnsiString.h"

// The toolkit's exception: a message for the user. Whatever a handler throws
// is shown by the application object, never carried across the event loop.
class Exception : public std::exception {
public:
    explicit Exception(AnsiString message) : message_(std::move(message)) {}

    const AnsiString& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    AnsiString message_;
};
