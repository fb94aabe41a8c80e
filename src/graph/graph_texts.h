#pragma once

#include "console/text.h"

namespace ostov {

// The graph's texts: the entry dialog's boxes and label, and what is wrong
// with a graph file. %1, %2 are the values put in.

// The count box; the count is typed two columns after it.
inline constexpr Text CountPrompt = "Введите количество вершин в графе :";

// The instructions box.
inline constexpr Text InstructionFirstLine = "Вводите для каждой j-ой вершины номера смежных с нею";
inline constexpr Text InstructionSecondLine = "вершин (только те номера которых больше j)";
inline constexpr Text InstructionThirdLine = "заканчивая перечень вводом нуля";

// The vertex box's header: %1 the vertex, right-aligned in three columns.
inline constexpr Text VertexHeader = "Вводите вершины смежные %1-ой вершине :";
// %1 and %2 the edge's ends; the weight is typed right after it.
inline constexpr Text WeightLabel = "Длина ребра {%1,%2} = ";
// The lines' question of a neighbour, which the screen asks by its place in
// the vertex box: %1 the vertex.
inline constexpr Text NeighbourQuestion = "Вершина, смежная %1-ой (0 - конец перечня):";
// Why a neighbour was refused: %1 and %2 the least and the largest taken, %1
// the one taken, and %1 the most edges a graph may have.
inline constexpr Text NeighbourRefused = "нужна вершина от %1 до %2 или 0";
inline constexpr Text OneNeighbourRefused = "нужна вершина %1 или 0";
inline constexpr Text NoRoomForEdge = "в графе уже %1 рёбер, больше не помещается";

// A graph file's line that breaks the rules, or the file as a whole.
inline constexpr Text ByteOrderMarkInside = "знак порядка байтов в середине файла";
inline constexpr Text NoBreakSpaceBetween =
    "между числами знак U+00A0 (неразрывный пробел): нужен пробел или табуляция";
// %1 is the word of the file, made safe for the terminal.
inline constexpr Text NotANumber = "«%1» — не целое неотрицательное число";
inline constexpr Text TwoNumbers = "два числа в строке: нужно одно (число вершин) или три (ребро u v w)";
inline constexpr Text MoreThanThreeNumbers =
    "больше трёх чисел в строке: нужно одно (число вершин) или три (ребро u v w)";
// %1 the word, %2 the largest count.
inline constexpr Text VertexCountOutOfRange = "число вершин «%1» вне пределов 1..%2";
inline constexpr Text EdgeBeforeCount = "ребро до первой строки с числом вершин";
// %1 the word, %2 the graph's vertex count.
inline constexpr Text VertexOutOfRange = "вершина «%1» вне пределов 1..%2";
// %1 the vertex.
inline constexpr Text LoopEdge = "петля: ребро из вершины %1 в неё же";
// %1 the word.
inline constexpr Text WeightOutOfRange = "длина ребра «%1» вне пределов 0..65535";
// %1 the most edges a graph may have.
inline constexpr Text TooManyEdges = "в графе больше %1 рёбер";
inline constexpr Text NoGraphInFile = "в файле нет ни одного графа";

}  // namespace ostov
