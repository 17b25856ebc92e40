#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace prismonth {

// A failure of the platform's file services: its error number (GetLastError on Windows, errno
// elsewhere) and the platform's description of it, in UTF-8.
//
// Derived from std::exception itself, which holds no string: with MinGW, the library's
// runtime_error brings its copy-on-write strings into the window's program, and all of
// std::string's library code with them (see cmake/lean_program.cmake).
class FileError : public std::exception {
public:
    FileError(std::uint32_t number, std::string description)
        : number_(number),
          description_(std::move(description)),
          message_("error " + std::to_string(number) + ": " + description_) {}

    const char* what() const noexcept override { return message_.c_str(); }

    std::uint32_t Number() const noexcept { return number_; }
    const std::string& Description() const noexcept { return description_; }

    // The error of the last failed platform call, with its description.
    static FileError FromLastError();
    // A block that the file ended before.
    static FileError EndOfFile();

private:
    std::uint32_t number_;
    std::string description_;
    std::string message_;
};

}  // namespace prismonth
