#pragma once

// Video clips for the media device: small but real AVI files. The device
// reads only a clip's main header (frame count, frame rate, picture size);
// the frames written here are 8-bit run-length coded, the first one a solid
// colour and every later one unchanged from it, so a clip of any length
// stays a few hundred bytes. Media devices still open when the session ends
// are closed.

#include <string>

namespace testdriver {

struct VideoClip {
    int frames = 150;
    int width = 160;
    int height = 120;
    int framesPerSecond = 15;
};

// The file's bytes, and the file itself (POSIX path); false when it cannot
// be written.
std::string videoClipBytes(const VideoClip& clip);
bool writeVideoClip(const std::string& posixPath, const VideoClip& clip = {});

} // namespace testdriver
