/*
 * Builds the text of one saved pass by appending to a single string: heading, graph lines, then
 * the report rows, consumed from the front of a view.
 */
#include "driver/pass_record.h"

#include "console/text_pattern.h"
#include "graph/graph_file_writer.h"
#include "report/pass_lines.h"
#include "report/report_texts.h"

namespace ostov {

std::string passRecord(uint32_t pass, std::string_view localTime, const FileGraph& graph, std::string_view rows,
                       std::string_view source) {
    std::string record = fillText(PassHeading, {std::to_string(pass), localTime});
    if (!source.empty()) record += ", " + std::string(source);
    record += '\n';
    record += graphFileLines(graph);
    while (!rows.empty()) {
        const std::size_t end = rows.find('\n');
        record += RowComment;
        record += rows.substr(0, end);
        record += '\n';
        // A last row without a line end gives npos; the rest is then dropped whole, because npos +
        // 1 wraps to 0 and the loop would never finish.
        rows.remove_prefix(end == std::string_view::npos ? rows.size() : end + 1);
    }
    record += '\n';
    return record;
}

}  // namespace ostov
