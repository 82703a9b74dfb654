#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "datatier/topics/Topic.h"

namespace TopicMgmt {

// The fields an interview page binds, in page order, as the page binder finds
// them: text inputs and check boxes by name, radio buttons by value, select
// lists and text areas by name, each "<form>.<field>". Buttons, hidden inputs
// and the program-filled lists bind no field.
//
// The topic statuses need the fields of every page when a return opens, long
// before most pages are shown, so the pages are first read by a quick scan of
// their tags. A page holding markup the scan does not follow exactly as the
// HTML parser would (character references in the attributes that bind, markup
// inside text-only elements, odd comments, deep nesting) is parsed in full.
std::vector<Topic::FieldRef> pageFields(std::string_view html);

// The quick scan alone; nothing when the page needs the full parse.
std::optional<std::vector<Topic::FieldRef>> scanPageFields(std::string_view html);

// The full parse alone, with the HTML parser the browser uses.
std::vector<Topic::FieldRef> parsePageFields(std::string_view html);

} // namespace TopicMgmt
