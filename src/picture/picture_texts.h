#pragma once

#include "console/text.h"

namespace ostov {

// The picture stage's texts: the draw prompt's buttons, and the captions of
// a growth's steps (in code page 866, as the picture's font draws them).
// %1 to %5 are the values put in.

inline constexpr Text PromptExitButton = "ESC - Выход";
inline constexpr Text DrawButton = "ENTER - Изобразить";

// %1 the step, %2 the steps, the edge {%3,%4} as its report row writes it, %5 its weight.
inline constexpr Text StepCaption = "Шаг %1 из %2: ребро {%3,%4}, длина %5";
// The last step's: Enter there shows the finished tree.
inline constexpr Text LastStepCaption = "Шаг %1 из %2: ребро {%3,%4}, длина %5; Enter — дерево";
// While the number of a step to go to is typed: %6 the digits so far.
inline constexpr Text StepTypedCaption = "Шаг %1 из %2: ребро {%3,%4}, длина %5; к шагу: %6_";
// Why the step's edge was taken. Every caption fits a picture 512 pixels wide:
// at most 64 characters, with the largest values put in.
inline constexpr Text LightestInGraph = "самое лёгкое ребро графа";
inline constexpr Text LightestLeavingTree = "самое лёгкое из выходящих из дерева";
inline constexpr Text LightestWithoutCycle = "самое лёгкое, не замыкающее цикла";
// Kruskal's step with edges passed over before it.
inline constexpr Text LightestWithoutCyclePassedOver = "самое лёгкое, не замыкающее цикла; пропущенные замыкают цикл";
// The same when several edges were as light: %1 how many, %2 the rule that chose.
inline constexpr Text LightestInGraphTied = "самое лёгкое ребро графа; из %1 равных — %2";
inline constexpr Text LightestLeavingTreeTied = "из %1 равных выходящих — %2";
inline constexpr Text LightestWithoutCycleTied = "из %1 равных, не замыкающих цикла, — %2";
inline constexpr Text LightestWithoutCycleTiedPassedOver = "из %1 равных — %2; пропущенные замыкают цикл";
// The rules that choose among equally light edges.
inline constexpr Text TieFirstTyped = "введённое первым";
inline constexpr Text TieLowestTreeVertex = "от меньшей вершины дерева";
inline constexpr Text TieNamed = "названное";
// The legend of a step's picture: what each colour of its lines means.
inline constexpr Text LegendInTree = "в дереве";
inline constexpr Text LegendNewEdge = "новое ребро";
inline constexpr Text LegendLookedAt = "рассматривались";   // Prim's: the edges leaving the tree
inline constexpr Text LegendClosesCycle = "замыкают цикл";  // Kruskal's: the edges passed over
inline constexpr Text LegendLeftOut = "не вошли";
// The headings of the working data beside a step: what the method chose from.
inline constexpr Text WorkingGraphEdges = "Рёбра графа:";        // Prim's first step: every edge
inline constexpr Text WorkingLeavingEdges = "Рёбра из дерева:";  // Prim's: those leaving the tree
inline constexpr Text WorkingByWeight = "Рёбра по весу:";        // Kruskal's: every edge in order
// The last step of a graph that is not connected.
inline constexpr Text GrowsNoFurther = "граф несвязный: дерево дальше не растёт";

// The lines' words for a picture (--plain), a line each: %1 the vertices,
// %2 the edges; %3 a tree's total.
inline constexpr Text GraphPictureWords = "Рисунок графа: вершин %1, рёбер %2";
inline constexpr Text TreePictureWords = "Рисунок дерева: вершин %1, рёбер %2, сумма длин %3";
// An edge {%1,%2}, %3 its length.
inline constexpr Text EdgeWords = "Ребро {%1,%2}, длина %3";
inline constexpr Text EdgeWordsWithoutLength = "Ребро {%1,%2}";
// The overlay: %1 how many edges of the graph the tree left out; they follow.
inline constexpr Text LeftOutWords = "Не вошли в дерево: рёбер %1";
// %1 the vertices no line touches, ListBetween between two.
inline constexpr Text VerticesWithoutEdges = "Вершины без рёбер: %1";
inline constexpr Text ListBetween = ", ";
// A step of the growth: %1 the step, %2 the steps, the edge {%3,%4} as its
// report row writes it, %5 its weight, %6 why it was taken.
inline constexpr Text StepWords = "Шаг %1 из %2: ребро {%3,%4}, длина %5 — %6";

}  // namespace ostov
