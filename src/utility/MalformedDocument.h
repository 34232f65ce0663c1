#pragma once

#include <stdexcept>
#include <string>

// A stored document whose text is not well-formed XML.
class MalformedDocument : public std::runtime_error
{
public:
    explicit MalformedDocument(const std::string &what)
        : std::runtime_error(what)
    {
    }
};
