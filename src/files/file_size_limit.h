#pragma once

namespace ostov::files {

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, which by
// default ends the program at once: the terminal left raw, a temporary file
// and half a record left behind. Ignored, such a write fails with EFBIG, and
// that failure goes the way of any other: told at the end, the program going
// on. Called first thing in main, before any file or the terminal is touched.
void letWritesPastTheSizeLimitFail();

}  // namespace ostov::files
