/*
 * Turns an errno value into words by a linear search of a small table, with the system's own
 * message as the fallback for values not listed.
 */
#include "console/error_reason.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "console/console_texts.h"

namespace ostov {
namespace {

struct Reason {
    int error;
    Text text;
};

// EACCES and EPERM share one text. The entries hold source words, and the language is applied when
// a Text is converted in errorReason.
constexpr std::array Reasons{
    Reason{ENOENT, NoSuchFile},        Reason{EISDIR, IsADirectory},
    Reason{ENOTDIR, NotADirectory},    Reason{EACCES, NoPermission},
    Reason{EPERM, NoPermission},       Reason{ENOSPC, DiskFull},
    Reason{EROFS, ReadOnlyFileSystem}, Reason{ELOOP, TooManyLinks},
    Reason{EFBIG, FileTooLarge},       Reason{EDQUOT, QuotaExceeded},
    Reason{EIO, InputOutputError},     Reason{EPIPE, PipeClosed},
    Reason{ENXIO, NoSuchDevice},       Reason{ENODEV, DeviceMissing},
    Reason{ETXTBSY, ProgramFileBusy},  Reason{EBUSY, DeviceBusy},
    Reason{EINVAL, InvalidArgument},   Reason{EAGAIN, TryAgain},
    Reason{EMFILE, TooManyOpenFiles},  Reason{ENFILE, TooManyOpenFilesInSystem},
    Reason{ENAMETOOLONG, NameTooLong}, Reason{EOVERFLOW, ValueTooLarge},
};

}  // namespace

std::string errorReason(int error) {
    for (const Reason& reason : Reasons) {
        if (reason.error == error) return std::string(reason.text);
    }
    // strerror may reuse its buffer on a later call, so the returned string takes a copy.
    return std::strerror(error);
}

}  // namespace ostov
