/*
 * Puts the page's texts together as one string of "name=value" lines, headed by the code of the
 * current language. The string is built anew on each call, so the code follows the language
 * current at that moment.
 */
#include "web/page_words.h"

#include "console/language.h"
#include "web/web_texts.h"

namespace ostov::web {
namespace {

struct NamedText {
    std::string_view name;
    Text text;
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

std::string pageTexts() {
    // The language comes first, in the same form as the texts, so one way of splitting lines
    // serves both. No name in the table is "language", which keeps the two apart.
    std::string lines = "language=";
    lines += codeOf(currentLanguage());
    lines += '\n';
    for (const auto& [name, text] : PageTexts) {
        lines += name;
        // The names hold no '=', so the first one in a line ends the name even if the text has
        // another.
        lines += '=';
        lines += text;
        lines += '\n';
    }
    return lines;
}

}  // namespace ostov::web
