/*
 * Tries errorReason on errno values and compares the Russian text it returns, with the system's
 * own words expected for the two errors at the table's end.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "console/error_reason.h"

namespace ostov {
namespace {

TEST(ErrorReason, TellsTheReasonsMetWithFilesInRussian) {
    struct Case {
        int error;
        // Holds a copy, because strerror may write its next text into the same buffer, and both
        // rows that call it are built before either is compared.
        std::string reason;
    };
    const Case cases[] = {
        {ENOENT, "нет такого файла или каталога"},
        {EISDIR, "это каталог"},
        {ENOTDIR, "не каталог"},
        {EACCES, "нет прав доступа"},
        {EPERM, "нет прав доступа"},
        {ENOSPC, "на диске нет места"},
        {EROFS, "файловая система только для чтения"},
        {ELOOP, "слишком много уровней символических ссылок"},
        {EFBIG, "файл слишком велик"},
        {EDQUOT, "превышена дисковая квота"},
        {EIO, "ошибка ввода-вывода"},
        {EPIPE, "канал закрыт"},
        // The rest as the system tells them.
        {EBUSY, std::strerror(EBUSY)},
        {ENAMETOOLONG, std::strerror(ENAMETOOLONG)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        EXPECT_EQ(errorReason(c.error), c.reason);
    }
}

}  // namespace
}  // namespace ostov
