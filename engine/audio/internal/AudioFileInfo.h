#pragma once
// AudioFileInfo: reads the length of a WAV or Ogg Vorbis file from its headers, without decoding it.
#include <string>

namespace eng {

class AudioFileInfo {
public:
    // Length in seconds, or a negative value when the file cannot be read or its format is not known;
    // then `error` (if given) says why, naming the file.
    static float ReadLength(const std::string& path, std::string* error = nullptr);
};

}  // namespace eng
