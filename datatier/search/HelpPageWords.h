#pragma once

// What the search finds an installed help page by: its title and the words
// of its title and text.

#include <string>
#include <vector>

namespace DataMgmt {

struct HelpPageWords {
    // The page's title, blanks folded ("" when it has none).
    std::string title;
    // Every word of the title and the text once, case ignored, as it is
    // first written; in the order the page has them.
    std::vector<std::string> words;
};

// Reads a help page (HTML in Windows-1252). A word is a run of letters and
// digits, hyphens and apostrophes inside it included ("W-2", "1099-INT",
// "year's"). Markup, scripts and style sheets hold no words; words shorter
// than three characters and the commonest small words of English ("the",
// "your", "which") are no words to find a page by.
HelpPageWords readHelpPageWords(const std::string& html);

} // namespace DataMgmt
