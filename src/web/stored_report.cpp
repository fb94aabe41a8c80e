/*
 * Continues the pass numbering from the report already stored, and turns a failed write into an
 * entry among the run's failures instead of an error for the caller.
 */
#include "web/stored_report.h"

#include "console/text_pattern.h"
#include "report/pass_lines.h"
#include "web/page_calls.h"
#include "web/web_texts.h"

namespace ostov::web {

StoredReport::StoredReport(RunFailures& failures) : failures_(failures) {
    if (const auto stored = page::storedReport()) {
        PassLines lines;
        lines.feed(*stored);
        // With nothing stored this is skipped and lastPass_ stays 0.
        lastPass_ = lines.highest();
    }
}

void StoredReport::append(uint32_t pass, std::string_view record) {
    const page::Stored stored = page::appendToReport(record);
    if (stored == page::Stored::Yes) return;
    // Full gets its own reason; other failures are told as storage unavailable.
    failures_.add(RunFailures::Kind::Report,
                  {fillText(StoredPass, {std::to_string(pass)}),
                   std::string(stored == page::Stored::Full ? StorageFull : StorageUnavailable)});
}

}  // namespace ostov::web
