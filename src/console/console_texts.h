#pragma once

#include "console/text.h"

namespace ostov {

// The console's texts: why something failed, as the lines that end a run
// tell it after a file's name or what the program was doing; and the words
// that only the lines of --plain have.

// A key wait without a question of its own: the lines ask it so.
inline constexpr Text GoOnQuestion = "ENTER - Дальше:";
// Buttons side by side as one question: between two, and after the last.
inline constexpr Text ButtonsBetween = ", ";
inline constexpr Text ButtonsEnd = ":";
// A number refused: %1 and %2 the least and the largest taken.
inline constexpr Text NumberRefused = "нужно число от %1 до %2";

// The reasons a user meets with files, for their errno (error_reason.cpp).
inline constexpr Text NoSuchFile = "нет такого файла или каталога";
inline constexpr Text IsADirectory = "это каталог";
inline constexpr Text NotADirectory = "это не каталог";
inline constexpr Text NoPermission = "нет прав доступа";
inline constexpr Text DiskFull = "на диске нет места";
inline constexpr Text ReadOnlyFileSystem = "файловая система только для чтения";
inline constexpr Text TooManyLinks = "слишком много уровней символических ссылок";
inline constexpr Text FileTooLarge = "файл слишком велик";
inline constexpr Text QuotaExceeded = "превышена дисковая квота";
inline constexpr Text InputOutputError = "ошибка ввода-вывода";
inline constexpr Text PipeClosed = "канал закрыт";
// /dev/tty with no terminal, a FIFO that nobody reads.
inline constexpr Text NoSuchDevice = "нет такого устройства или адреса";
inline constexpr Text DeviceMissing = "нет такого устройства";
inline constexpr Text ProgramFileBusy = "файл занят: из него выполняется программа";
inline constexpr Text DeviceBusy = "устройство или ресурс заняты";
inline constexpr Text InvalidArgument = "недопустимый аргумент";
inline constexpr Text TryAgain = "ресурс временно недоступен";
inline constexpr Text TooManyOpenFiles = "слишком много открытых файлов";
inline constexpr Text TooManyOpenFilesInSystem = "слишком много открытых файлов в системе";
inline constexpr Text NameTooLong = "слишком длинное имя файла";
inline constexpr Text ValueTooLarge = "значение слишком велико для типа данных";

inline constexpr Text OutOfMemory = "не хватает памяти";

// The lines that end a run: %1 is the failure, "FILE: reason", or what was
// done to a file, "FILE: what".
inline constexpr Text PictureNotSaved = "рисунок не сохранён: %1";
inline constexpr Text ReportNotSaved = "отчёт не сохранён: %1";
inline constexpr Text ReportRepaired = "отчёт %1";

}  // namespace ostov
