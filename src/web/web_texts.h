#pragma once

#include "console/text.h"

namespace ostov::web {

// The page's texts: its title, its buttons and what they tell, and the
// saved report's failures in the page's storage. %1 is the value put in.
// page.js takes them by name (page_words.cpp), in the language chosen.

inline constexpr Text PageTitle = "ostov — минимальное остовное дерево";
inline constexpr Text ScreenLabel = "Экран программы, 80 на 25 знаков";
inline constexpr Text PictureLabel = "Рисунок графа";

// The buttons, and the hints they show under the pointer.
inline constexpr Text NewRunButton = "Новый запуск";
inline constexpr Text NewRunHint = "Начать программу заново с параметрами ссылки";
inline constexpr Text OpenGraphButton = "Открыть граф…";
inline constexpr Text OpenGraphHint =
    "Файл графов (как у --graph) вводится за пользователя, по графу на проход; файл можно и перетащить на страницу";
inline constexpr Text DownloadReportButton = "Скачать отчёт";
inline constexpr Text DownloadReportHint = "Все проходы, сохранённые на этой странице (как у --save-report)";
inline constexpr Text ClearReportButton = "Очистить отчёт";
inline constexpr Text ClearReportHint = "Удалить сохранённые проходы из памяти браузера";
inline constexpr Text ClearReportQuestion = "Удалить все сохранённые проходы отчёта?";
inline constexpr Text PicturesButton = "Рисунки";
inline constexpr Text PicturesHint = "Показанные рисунки файлами PNG и SVG (как у --save-pictures)";
inline constexpr Text NoPictures = "Рисунков пока нет";
inline constexpr Text FullScreenButton = "Во весь экран";
inline constexpr Text FullScreenHint = "Экран программы на весь экран (и клавиша F11)";

// The message line: the run's state, and what the report buttons did.
inline constexpr Text Loading = "Загрузка…";
inline constexpr Text RunEnded = "Работа окончена. «Новый запуск» начинает её заново.";
inline constexpr Text RunBroken = "Работа прервана клавишами Ctrl+Break. «Новый запуск» начинает её заново.";
inline constexpr Text RunEndedWithCode = "Работа окончена с кодом %1. «Новый запуск» начинает её заново.";
inline constexpr Text ReportEmpty = "Отчёт пуст: ни один проход ещё не сохранён.";
inline constexpr Text ReportCleared = "Отчёт очищен.";
inline constexpr Text GraphFileHint = "Файл графов, которые вводятся за пользователя в каждом новом запуске";

// The saved report's failures, told at the end of the run: %1 the pass.
inline constexpr Text StoredPass = "хранилище страницы, проход %1";
inline constexpr Text StorageFull = "в хранилище страницы нет места";
inline constexpr Text StorageUnavailable = "хранилище страницы недоступно";

}  // namespace ostov::web
