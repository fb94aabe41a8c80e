#pragma once

#include <string_view>

namespace ostov {

// The console's texts: why something failed, as the lines that end a run
// tell it after a file's name or what the program was doing.

// The reasons a user meets with files, for their errno (error_reason.cpp).
inline constexpr std::string_view NoSuchFile = "нет такого файла или каталога";
inline constexpr std::string_view IsADirectory = "это каталог";
inline constexpr std::string_view NotADirectory = "это не каталог";
inline constexpr std::string_view NoPermission = "нет прав доступа";
inline constexpr std::string_view DiskFull = "на диске нет места";
inline constexpr std::string_view ReadOnlyFileSystem = "файловая система только для чтения";
inline constexpr std::string_view TooManyLinks = "слишком много уровней символических ссылок";
inline constexpr std::string_view FileTooLarge = "файл слишком велик";
inline constexpr std::string_view QuotaExceeded = "превышена дисковая квота";
inline constexpr std::string_view InputOutputError = "ошибка ввода-вывода";
inline constexpr std::string_view PipeClosed = "канал закрыт";

inline constexpr std::string_view OutOfMemory = "не хватает памяти";

}  // namespace ostov
