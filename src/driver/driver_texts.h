#pragma once

#include "console/text.h"

namespace ostov {

// What the driver says: the title and the menus, the help and the command
// line's errors, and the lines that end a run. %1, %2 are the values put in.

// The title box and the menus.
inline constexpr Text TitleFirstLine = "Поиск минимального оставного дерева";
inline constexpr Text TitleSecondLine = "в нагруженном связанном графе";
inline constexpr Text MenuExitButton = "ESC - Выход";
inline constexpr Text StartButton = "ENTER - Вход";
inline constexpr Text ContinueButton = "ENTER - Продолжить";
// The lines (--plain): what a line typed answers at a key wait, first of all;
// and the question of the report's rows with --steps.
inline constexpr Text LinesIntro = "Ответы вводятся строками: пустая строка - ENTER, q - ESC";
inline constexpr Text NextRowQuestion = "ENTER - Следующая строка, ESC - Остальные сразу:";

// --help: the options' descriptions stand from column 28.
inline constexpr Text UsageText =
    "Использование: ostov [--graphics РЕЖИМ] [--save-pictures КАТАЛОГ]\n"
    "                     [--graph ФАЙЛ]... [--save-report ФАЙЛ]\n"
    "                     [--steps] [--explain] [--weights] [--overlay]\n"
    "                     [--quiz] [--method prim|kruskal] [--start V]\n"
    "                     [--random N [--seed S]] [--lang ru|en] [--plain]\n"
    "                     [--palette vga|print]\n"
    "       ostov -h | --help | --version\n"
    "Поиск минимального остовного дерева взвешенного связного графа.\n"
    "Без параметров запускает диалог в терминале (не меньше 80 x 25).\n"
    "  --graphics РЕЖИМ         как показывать рисунки графа: auto (по умолчанию,\n"
    "                           по возможностям терминала), kitty, iterm, sixel,\n"
    "                           symbols (цветными символами) или none (без\n"
    "                           дисплея: первый же рисунок завершает программу\n"
    "                           с кодом 1)\n"
    "  --save-pictures КАТАЛОГ  сохранять каждый показанный рисунок в КАТАЛОГ\n"
    "                           как picture-1.png, picture-2.png, ... и рядом\n"
    "                           picture-1.svg, ... для печати\n"
    "  --graph ФАЙЛ             ввести за пользователя графы из ФАЙЛА, по одному\n"
    "                           на проход; можно указать несколько раз\n"
    "  --save-report ФАЙЛ       дописывать в ФАЙЛ каждый проход: граф и весь\n"
    "                           результат поиска; ФАЙЛ читается через --graph\n"
    "  --steps                  выводить результат поиска по строке на клавишу;\n"
    "                           Esc выводит остаток сразу; рисунок дерева\n"
    "                           сначала показывает рост дерева по шагам\n"
    "  --explain                после суммы длин сказать, есть ли другое остовное\n"
    "                           дерево той же длины, и если есть, какой заменой\n"
    "                           ребра оно получается\n"
    "  --weights                показать на обоих рисунках длину каждого ребра\n"
    "  --overlay                на рисунке дерева показать и весь граф: рёбра,\n"
    "                           не вошедшие в дерево, тёмно-серым пунктиром\n"
    "  --quiz                   ученик сам называет каждое следующее ребро (две\n"
    "                           вершины); неверный ответ получает объяснение,\n"
    "                           0 показывает ребро; в конце счёт верных ответов\n"
    "  --method prim|kruskal    метод поиска: prim (по умолчанию, дерево растёт\n"
    "                           от ребра к ребру) или kruskal (рёбра по\n"
    "                           возрастанию длин, без циклов)\n"
    "  --start V                метод prim растит дерево от вершины V\n"
    "  --random N               каждый проход без графа из --graph получает\n"
    "                           случайный связный граф из N вершин (1..60)\n"
    "  --seed S                 число 0..18446744073709551615, дающее те же\n"
    "                           случайные графы; без него выбирается само\n"
    "                           и выводится в конце работы\n"
    "  --lang ru|en             язык диалога, справки и отчёта: ru (русский)\n"
    "                           или en (английский); без него английский, если\n"
    "                           первая заданная из LANGUAGE, LC_ALL, LC_MESSAGES\n"
    "                           и LANG начинается с en\n"
    "  --plain                  весь диалог простыми строками, без рамок, цвета\n"
    "                           и движений курсора (для программ чтения с экрана,\n"
    "                           брайлевского дисплея, журнала): рисунки словами,\n"
    "                           ответ - строка, пустая - ENTER, q - ESC\n"
    "  --palette vga|print      цвета рисунков: vga (по умолчанию, экранные) или\n"
    "                           print (для печати: на белом, чёрным и серым;\n"
    "                           рёбра различаются толщиной и штрихом)\n"
    "  -h, --help               показать эту справку и выйти\n"
    "  --version                показать версию и выйти\n";

// The command line's errors: each is followed by the hint.
inline constexpr Text UsageHint = "Подробнее: ostov --help";
inline constexpr Text UnknownOption = "неизвестный параметр «%1»";
inline constexpr Text OptionTwice = "параметр «%1» указан дважды";
inline constexpr Text FlagWithValue = "у параметра «%1» не бывает значения";
inline constexpr Text MissingValue = "у параметра «%1» нет значения";
inline constexpr Text EmptyValue = "у параметра «%1» пустое значение";
inline constexpr Text UnknownPalette = "неизвестная палитра «%1» (возможны vga, print)";
inline constexpr Text UnknownMethod = "неизвестный метод «%1» (возможны prim, kruskal)";
inline constexpr Text BadStart = "у параметра «--start» номер вершины от 1 до 60, а не «%1»";
inline constexpr Text StartWithKruskal = "параметр «--start» не бывает с «--method kruskal»";
inline constexpr Text BadRandom = "у параметра «--random» число вершин от 1 до 60, а не «%1»";
inline constexpr Text SeedWithoutRandom = "параметр «--seed» бывает только с «--random»";
inline constexpr Text BadSeed = "у параметра «--seed» число от 0 до 18446744073709551615, а не «%1»";
inline constexpr Text GraphicsWithPlain = "параметр «--graphics» не бывает с «--plain»: рисунки там — слова";
// The page's link: an option that names a file or the terminal, and the hint
// that follows a link's error instead of the one to --help.
inline constexpr Text OptionNotInLink = "параметр «%1» не задаётся в ссылке: на странице для этого есть кнопки";
inline constexpr Text PlainNotInLink =
    "параметр «plain» не задаётся в ссылке: программы чтения с экрана читают страницу как она есть";
inline constexpr Text LinkHint =
    "Параметры ссылки: steps, explain, weights, overlay, quiz, method=prim|kruskal, start=V, random=N, seed=S, "
    "lang=ru|en, palette=vga|print (например, ?quiz&random=8&seed=42)";
// %1 the code given, %2 the codes of the languages the program speaks.
inline constexpr Text UnknownLanguage = "неизвестный язык «%1» (возможны %2)";
inline constexpr Text UnknownGraphicsMode =
    "неизвестный режим рисунков «%1» (возможны auto, kitty, iterm, sixel, symbols, none)";

// How a run ended, when not as it should.
inline constexpr Text InternalErrorWhat = "внутренняя ошибка: %1";
inline constexpr Text InternalError = "внутренняя ошибка";
// A seed the user did not choose: %1 is the seed.
inline constexpr Text RandomSeedTold = "случайные графы: --seed %1";

// The saved report's note of a pass's graph drawn at random: %1 which of the
// seed's graphs it is (from 1), %2 the options that give it again.
inline constexpr Text RandomGraphSource = "случайный граф %1: %2";

}  // namespace ostov
