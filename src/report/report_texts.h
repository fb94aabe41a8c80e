#pragma once

#include <array>
#include <string_view>

namespace ostov {

// The report's texts: its box's title, its rows (the saved report has the
// very same), and the quiz's prompt, verdicts and notes. %1 to %4 are the
// values put in.

inline constexpr std::string_view ReportTitle = "Результат поиска :";

// A pass's first line in the saved report: %1 its number, %2 the local time.
// A run numbers its passes on from the headings it finds, so this is also
// what it looks for (pass_lines.h).
inline constexpr std::string_view PassHeading = "# Проход %1, %2";
// The headings of every language that a report may hold: a line that begins
// as one of them does, up to the mark after its number, begins a record.
inline constexpr std::array PassHeadings{PassHeading};
inline constexpr std::string_view TimeUnknown = "время неизвестно";
// A saved report read as a graph file whose last record a kill tore: %1 its pass.
inline constexpr std::string_view TornRecordRead = "запись прохода %1 оборвана: её конца в файле нет";

// %1 the tree's end, %2 the vertex that joins it, %3 the weight.
inline constexpr std::string_view EdgeRow = "Ребро {%1,%2} имеет длину %3";
inline constexpr std::string_view DisconnectedRow = "Граф несвязный: остовного дерева нет";
inline constexpr std::string_view TotalRow = "Сумма длин ребер = %1";
// --start naming a vertex the graph lacks: %1 the vertex.
inline constexpr std::string_view MissingStartRow = "Вершины %1 нет:";
inline constexpr std::string_view FromLightestRow = "рост от самого лёгкого ребра";

// --explain: the edge {%1,%2} that replaces {%3,%4}.
inline constexpr std::string_view NoOtherTreeRow = "Другого дерева той же длины нет";
inline constexpr std::string_view OtherTreeRow = "Есть другое дерево той же длины:";
inline constexpr std::string_view SwapRow = "ребро {%1,%2} вместо {%3,%4}";

// --quiz.
inline constexpr std::string_view QuizPrompt = "Следующее ребро: ";
inline constexpr std::string_view VerdictRight = "верно";
inline constexpr std::string_view VerdictNoSuchEdge = "такого ребра нет";
inline constexpr std::string_view VerdictBothInTree = "обе вершины уже в дереве";
inline constexpr std::string_view VerdictNotTouchingTree = "не касается дерева";
inline constexpr std::string_view VerdictClosesCycle = "замыкает цикл";
inline constexpr std::string_view VerdictLighterExists = "есть ребро легче";
// A wrong answer's row: the pair {%1,%2} and %3 the verdict.
inline constexpr std::string_view WrongAnswerRow = "{%1,%2}: %3";
// The prompt under the quiz's picture after a wrong answer: the pair {%1,%2}
// and %3 the verdict, then what QuizPrompt asks.
inline constexpr std::string_view QuizPromptAfterWrong = "{%1,%2}: %3. Следующее ребро: ";
// The saved report's notes of the answers: the pair %1 %2 and %3 the verdict.
inline constexpr std::string_view AnswerNote = "ответ: %1 %2 - %3";
inline constexpr std::string_view ShownOnZeroNote = "ответ: 0 - показано";
inline constexpr std::string_view ShownAfterThreeWrongNote = "показано после трёх ошибок";
// %1 of %2 answered right the first time.
inline constexpr std::string_view ScoreRow = "Верно с первого раза: %1 из %2";

}  // namespace ostov
