#pragma once
// What a file the program reads or writes can go wrong with, told to the user in a sentence.
#include <stdexcept>

namespace lv {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kErrorReadingFile = "Error when reading file";
inline constexpr const char* kErrorWritingFile = "Error when writing file";
// A frame count or a size that the files' 16-bit fields cannot hold.
inline constexpr const char* kTooLargeToStore = "Animation too large to store!";

}  // namespace lv
