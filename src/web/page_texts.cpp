/*
 * Joins a fixed table of names and texts into one string and exports it to the page's script as a
 * C function. The string is built on the first call from the constants in web_texts.h, and later
 * calls return the same one.
 */
#include <emscripten.h>

#include <string>
#include <string_view>

#include "web/web_texts.h"

namespace ostov::web {
namespace {

struct NamedText {
    std::string_view name;
    std::string_view text;
};

// The texts that page.js shows, by the names it asks for.
constexpr NamedText PageTexts[] = {
    {"pageTitle", PageTitle},
    {"screenLabel", ScreenLabel},
    {"pictureLabel", PictureLabel},
    {"newRunButton", NewRunButton},
    {"newRunHint", NewRunHint},
    {"openGraphButton", OpenGraphButton},
    {"openGraphHint", OpenGraphHint},
    {"downloadReportButton", DownloadReportButton},
    {"downloadReportHint", DownloadReportHint},
    {"clearReportButton", ClearReportButton},
    {"clearReportHint", ClearReportHint},
    {"clearReportQuestion", ClearReportQuestion},
    {"picturesButton", PicturesButton},
    {"picturesHint", PicturesHint},
    {"noPictures", NoPictures},
    {"fullScreenButton", FullScreenButton},
    {"fullScreenHint", FullScreenHint},
    {"loading", Loading},
    {"runEnded", RunEnded},
    {"runBroken", RunBroken},
    {"runEndedWithCode", RunEndedWithCode},
    {"reportEmpty", ReportEmpty},
    {"reportCleared", ReportCleared},
    {"graphFileHint", GraphFileHint},
};

}  // namespace
}  // namespace ostov::web

// The texts as lines "name=text", for page.js.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ostov_page_texts() {
    // The string is static so that the pointer stays valid after the return; the caller must not
    // free it.
    static const std::string lines = [] {
        std::string all;
        for (const auto& [name, text] : ostov::web::PageTexts) {
            all += name;
            all += '=';
            // Nothing is escaped: the first '=' ends the name, and a text must hold no line break,
            // since that ends the entry.
            all += text;
            all += '\n';
        }
        return all;
    }();
    return lines.c_str();
}
