#pragma once

#include <array>

#include "console/text.h"

namespace ostov {

// The report's texts: its box's title, its rows (the saved report has the
// very same), and the quiz's prompt, verdicts and notes. %1 to %4 are the
// values put in.

inline constexpr Text ReportTitle = "Результат поиска :";

// A pass's first line in the saved report: %1 its number, %2 the local time.
// A run numbers its passes on from the headings it finds, so this is also
// what it looks for (pass_lines.h).
inline constexpr Text PassHeading = "# Проход %1, %2";
// The headings of every language that a report may hold: a line that begins
// as one of them does, up to the mark after its number, begins a record.
inline constexpr std::array PassHeadings = PassHeading.inEveryLanguage();
inline constexpr Text TimeUnknown = "время неизвестно";
// A saved report read as a graph file whose last record a kill tore: %1 its pass.
inline constexpr Text TornRecordRead = "запись прохода %1 оборвана: её конца в файле нет";

// %1 the tree's end, %2 the vertex that joins it, %3 the weight.
inline constexpr Text EdgeRow = "Ребро {%1,%2} имеет длину %3";
inline constexpr Text DisconnectedRow = "Граф несвязный: остовного дерева нет";
inline constexpr Text TotalRow = "Сумма длин ребер = %1";
// --start naming a vertex the graph lacks: %1 the vertex.
inline constexpr Text MissingStartRow = "Вершины %1 нет:";
inline constexpr Text FromLightestRow = "рост от самого лёгкого ребра";

// --explain: the edge {%1,%2} that replaces {%3,%4}.
inline constexpr Text NoOtherTreeRow = "Другого дерева той же длины нет";
inline constexpr Text OtherTreeRow = "Есть другое дерево той же длины:";
inline constexpr Text SwapRow = "ребро {%1,%2} вместо {%3,%4}";

// --quiz. The pair is typed a blank after the prompt.
inline constexpr Text QuizPrompt = "Следующее ребро:";
inline constexpr Text VerdictRight = "верно";
inline constexpr Text VerdictNoSuchEdge = "такого ребра нет";
inline constexpr Text VerdictBothInTree = "обе вершины уже в дереве";
inline constexpr Text VerdictNotTouchingTree = "не касается дерева";
inline constexpr Text VerdictClosesCycle = "замыкает цикл";
inline constexpr Text VerdictLighterExists = "есть ребро легче";
// A wrong answer's row: the pair {%1,%2} and %3 the verdict.
inline constexpr Text WrongAnswerRow = "{%1,%2}: %3";
// The prompt under the quiz's picture after a wrong answer: the pair {%1,%2}
// and %3 the verdict, then what QuizPrompt asks.
inline constexpr Text QuizPromptAfterWrong = "{%1,%2}: %3. Следующее ребро:";
// The saved report's notes of the answers: the pair %1 %2 and %3 the verdict.
inline constexpr Text AnswerNote = "ответ: %1 %2 - %3";
inline constexpr Text ShownOnZeroNote = "ответ: 0 - показано";
inline constexpr Text ShownAfterThreeWrongNote = "показано после трёх ошибок";
// %1 of %2 answered right the first time.
inline constexpr Text ScoreRow = "Верно с первого раза: %1 из %2";

}  // namespace ostov
