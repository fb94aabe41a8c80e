#pragma once

#include <string_view>

namespace ostov {

// The console's texts: why something failed, as the lines that end a run
// tell it after a file's name or what the program was doing; and the words
// that only the lines of --plain have.

// A key wait without a question of its own: the lines ask it so.
inline constexpr std::string_view GoOnQuestion = "ENTER - Дальше:";
// Buttons side by side as one question: between two, and after the last.
inline constexpr std::string_view ButtonsBetween = ", ";
inline constexpr std::string_view ButtonsEnd = ":";
// A number refused: %1 and %2 the least and the largest taken.
inline constexpr std::string_view NumberRefused = "нужно число от %1 до %2";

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
// /dev/tty with no terminal, a FIFO that nobody reads.
inline constexpr std::string_view NoSuchDevice = "нет такого устройства или адреса";
inline constexpr std::string_view DeviceMissing = "нет такого устройства";
inline constexpr std::string_view ProgramFileBusy = "файл занят: из него выполняется программа";
inline constexpr std::string_view DeviceBusy = "устройство или ресурс заняты";
inline constexpr std::string_view InvalidArgument = "недопустимый аргумент";
inline constexpr std::string_view TryAgain = "ресурс временно недоступен";
inline constexpr std::string_view TooManyOpenFiles = "слишком много открытых файлов";
inline constexpr std::string_view TooManyOpenFilesInSystem = "слишком много открытых файлов в системе";
inline constexpr std::string_view NameTooLong = "слишком длинное имя файла";
inline constexpr std::string_view ValueTooLarge = "значение слишком велико для типа данных";

inline constexpr std::string_view OutOfMemory = "не хватает памяти";

// The lines that end a run: %1 is the failure, "FILE: reason", or what was
// done to a file, "FILE: what".
inline constexpr std::string_view PictureNotSaved = "рисунок не сохранён: %1";
inline constexpr std::string_view ReportNotSaved = "отчёт не сохранён: %1";
inline constexpr std::string_view ReportRepaired = "отчёт %1";

}  // namespace ostov
