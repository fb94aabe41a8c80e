#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace ostov {

// Why a file cannot be used, told as one line: "WHAT: reason", or
// "WHAT:LINE: reason" for a line of a text file. What names the file as the
// user did, with the part of it that failed where it helps ("report.txt,
// проход 2"). Every file of the program fails in this shape, whichever floor
// finds it: the graph files' reader as much as the system calls.
struct FileError {
    std::string what;
    std::string reason;
    uint32_t lineNumber = 0;  // from 1; 0 for the file as a whole

    // What made safe for the terminal (a name may hold any byte), the line, then the reason.
    std::string line() const;
    friend bool operator==(const FileError&, const FileError&) = default;
};

// A failed system call on what: the reason for the errno (errorReason).
FileError describe(const std::string& what, int error);

// What a file gave, or why it could not.
template <typename T>
class FileResult {
public:
    FileResult(T value) : state_(std::move(value)) {}
    FileResult(FileError error) : state_(std::move(error)) {}

    explicit operator bool() const { return std::holds_alternative<T>(state_); }
    T& operator*() { return std::get<T>(state_); }
    const T& operator*() const { return std::get<T>(state_); }
    T* operator->() { return &std::get<T>(state_); }
    const T* operator->() const { return &std::get<T>(state_); }
    const FileError& error() const { return std::get<FileError>(state_); }

private:
    std::variant<T, FileError> state_;
};

}  // namespace ostov
