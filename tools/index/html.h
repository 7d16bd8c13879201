// The site's pages: the index of every course (search and filter in the page itself), a page
// per course, and the text they are made of, right to left and in Hebrew.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/html_text.h"
#include "index/card.h"

namespace slate::index {

// Bytes as UTF-8, and a lesson's text as the learner reads it (common/html_text.h).
using tools::LessonText;
using tools::Utf8;

// The card of a course on the index page: one list item.
std::string CardHtml(const Card& card);

// The page of a course.
std::string CoursePage(const Card& card);

// The index page around the cards (in their order); `summary` is the line under its heading.
std::string IndexPage(const std::vector<std::string>& cards, const std::string& summary);

// The index page's style sheet and its script (the search and the filter).
std::string_view IndexCss();
std::string_view IndexJs();

// The verdict's name in the pages' filter and data ("clean", "warnings", "errors", "broken").
std::string_view VerdictName(Verdict verdict);

}  // namespace slate::index
