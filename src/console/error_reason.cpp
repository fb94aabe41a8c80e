/*
 * Looks the error number up in a short table of Russian texts and falls back on strerror for a
 * number not listed there.
 */
#include "console/error_reason.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace ostov {
namespace {

struct Reason {
    int error;
    std::string_view text;
};

constexpr std::array Reasons{
    Reason{ENOENT, "нет такого файла или каталога"},
    Reason{EISDIR, "это каталог"},
    Reason{ENOTDIR, "не каталог"},
    Reason{EACCES, "нет прав доступа"},
    Reason{EPERM, "нет прав доступа"},
    Reason{ENOSPC, "на диске нет места"},
    Reason{EROFS, "файловая система только для чтения"},
    Reason{ELOOP, "слишком много уровней символических ссылок"},
    Reason{EFBIG, "файл слишком велик"},
    Reason{EDQUOT, "превышена дисковая квота"},
    Reason{EIO, "ошибка ввода-вывода"},
    Reason{EPIPE, "канал закрыт"},
};

}  // namespace

std::string errorReason(int error) {
    for (const Reason& reason : Reasons) {
        if (reason.error == error) return std::string(reason.text);
    }
    // The result is copied into a string on return, since a later strerror call may overwrite the
    // buffer it points to.
    return std::strerror(error);
}

}  // namespace ostov
