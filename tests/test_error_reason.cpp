#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "console/error_reason.h"
#include "files/text_file.h"

namespace ostov {
namespace {

bool hasCyrillic(const std::string& text) {
    // Every Cyrillic letter of Russian is U+0400..U+04FF: lead byte 0xD0 or 0xD1.
    return text.find('\xD0') != std::string::npos || text.find('\xD1') != std::string::npos;
}

TEST(ErrorReason, AFailedOpenTellsItsReasonInRussian) {
    struct Case {
        const char* path;
        int error;  // what the system says
    };
    const Case cases[] = {
        {"/nonexistent/graphs.txt", ENOENT},
        {"/", EISDIR},
        {"/dev/null/graphs.txt", ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto opened = files::readTextFile(c.path);
        ASSERT_FALSE(opened);
        EXPECT_TRUE(hasCyrillic(opened.error().reason)) << opened.error().reason;
        EXPECT_EQ(opened.error().reason, errorReason(c.error));
        EXPECT_NE(opened.error().reason, std::strerror(c.error));
    }
}

// Every reason that opening, reading or writing a file, a device or a FIFO can meet.
TEST(ErrorReason, EveryReasonMetWithFilesAndDevicesIsInRussian) {
    for (const int error :
         {ENOENT, EISDIR, ENOTDIR, EACCES,  EPERM, ENOSPC, EROFS,  ELOOP,  EFBIG,  EDQUOT,       EIO,
          EPIPE,  ENXIO,  ENODEV,  ETXTBSY, EBUSY, EINVAL, EAGAIN, EMFILE, ENFILE, ENAMETOOLONG, EOVERFLOW}) {
        SCOPED_TRACE(std::strerror(error));
        EXPECT_TRUE(hasCyrillic(errorReason(error))) << errorReason(error);
    }
}

TEST(ErrorReason, AReasonRarelyMetIsTheSystems) {
    EXPECT_EQ(errorReason(ECONNREFUSED), std::strerror(ECONNREFUSED));
    EXPECT_EQ(errorReason(EDOM), std::strerror(EDOM));
}

}  // namespace
}  // namespace ostov
