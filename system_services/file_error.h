#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace prismonth {

// A failure of the platform's file services: its error number (GetLastError on Windows, errno
// elsewhere) and the platform's description of it, in UTF-8.
class FileError : public std::runtime_error {
public:
    FileError(std::uint32_t number, std::string description)
        : std::runtime_error("error " + std::to_string(number) + ": " + description),
          number_(number),
          description_(std::move(description)) {}

    std::uint32_t Number() const noexcept { return number_; }
    const std::string& Description() const noexcept { return description_; }

    // The error of the last failed platform call, with its description.
    static FileError FromLastError();
    // A block that the file ended before.
    static FileError EndOfFile();

private:
    std::uint32_t number_;
    std::string description_;
};

}  // namespace prismonth
