#pragma once

#include <string_view>

namespace ostov::web {

// The page's texts: its title, its buttons and what they tell, and the
// saved report's failures in the page's storage. %1 is the value put in.
// page.js takes them by name (page_texts.cpp).

inline constexpr std::string_view PageTitle = "ostov — минимальное остовное дерево";
inline constexpr std::string_view ScreenLabel = "Экран программы, 80 на 25 знаков";
inline constexpr std::string_view PictureLabel = "Рисунок графа";

// The buttons, and the hints they show under the pointer.
inline constexpr std::string_view NewRunButton = "Новый запуск";
inline constexpr std::string_view NewRunHint = "Начать программу заново с параметрами ссылки";
inline constexpr std::string_view OpenGraphButton = "Открыть граф…";
inline constexpr std::string_view OpenGraphHint =
    "Файл графов (как у --graph) вводится за пользователя, по графу на проход; файл можно и перетащить на страницу";
inline constexpr std::string_view DownloadReportButton = "Скачать отчёт";
inline constexpr std::string_view DownloadReportHint =
    "Все проходы, сохранённые на этой странице (как у --save-report)";
inline constexpr std::string_view ClearReportButton = "Очистить отчёт";
inline constexpr std::string_view ClearReportHint = "Удалить сохранённые проходы из памяти браузера";
inline constexpr std::string_view ClearReportQuestion = "Удалить все сохранённые проходы отчёта?";
inline constexpr std::string_view PicturesButton = "Рисунки";
inline constexpr std::string_view PicturesHint = "Показанные рисунки файлами PNG и SVG (как у --save-pictures)";
inline constexpr std::string_view NoPictures = "Рисунков пока нет";
inline constexpr std::string_view FullScreenButton = "Во весь экран";
inline constexpr std::string_view FullScreenHint = "Экран программы на весь экран (и клавиша F11)";

// The message line: the run's state, and what the report buttons did.
inline constexpr std::string_view Loading = "Загрузка…";
inline constexpr std::string_view RunEnded = "Работа окончена. «Новый запуск» начинает её заново.";
inline constexpr std::string_view RunBroken =
    "Работа прервана клавишами Ctrl+Break. «Новый запуск» начинает её заново.";
inline constexpr std::string_view RunEndedWithCode = "Работа окончена с кодом %1. «Новый запуск» начинает её заново.";
inline constexpr std::string_view ReportEmpty = "Отчёт пуст: ни один проход ещё не сохранён.";
inline constexpr std::string_view ReportCleared = "Отчёт очищен.";
inline constexpr std::string_view GraphFileHint =
    "Файл графов, которые вводятся за пользователя в каждом новом запуске";

// The saved report's failures, told at the end of the run: %1 the pass.
inline constexpr std::string_view StoredPass = "хранилище страницы, проход %1";
inline constexpr std::string_view StorageFull = "в хранилище страницы нет места";
inline constexpr std::string_view StorageUnavailable = "хранилище страницы недоступно";

}  // namespace ostov::web
