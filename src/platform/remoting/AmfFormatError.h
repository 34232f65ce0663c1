#pragma once

#include <stdexcept>
#include <string>

// Raised by the codecs on malformed input, or on a value the format cannot
// carry; the remoting client turns it into a fault.
class AmfFormatError : public std::runtime_error
{
public:
    explicit AmfFormatError(const std::string &what)
        : std::runtime_error(what)
    {
    }
};
