#pragma once

#include <array>
#include <string_view>

namespace ostov {

// The graph entry dialog's screen texts, every blank included: the boxes and
// rows are 47 columns wide, the instructions 57.

inline constexpr std::array<std::string_view, 3> CountBoxLines = {
    " ╔════════════════════════════════════════════╗",
    " ║ Введите количество вершин в графе :        ║",
    " ╚════════════════════════════════════════════╝",
};

inline constexpr std::array<std::string_view, 5> InstructionLines = {
    " ╔══════════════════════════════════════════════════════╗",
    " ║ Вводите для каждой j-ой вершины номера смежных с нею ║",
    " ║     вершин (только те номера которых больше j)       ║",
    " ║           заканчивая перечень вводом нуля            ║",
    " ╚══════════════════════════════════════════════════════╝",
};

inline constexpr std::string_view VertexBoxTop = " ┌────────────────────────────────────────────┐";
// The vertex number stands between these two, right-aligned in three columns.
inline constexpr std::string_view VertexHeaderBefore = " │  Вводите вершины смежные ";
inline constexpr std::string_view VertexHeaderAfter = "-ой вершине :  │";
inline constexpr std::string_view VertexBoxDivider = " ├────────┬───────────────────────────────────┤";
inline constexpr std::string_view EntryRow = " │        │                                   │";

// "Длина ребра {i,v} = ", the weight typed right after it.
inline constexpr std::string_view WeightLabelStart = "Длина ребра {";
inline constexpr std::string_view WeightLabelEnd = "} = ";

}  // namespace ostov
