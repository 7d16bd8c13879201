// The site's pages as text.
#include "index/html.h"

#include <cstdio>

#include "common/html_text.h"

namespace slate::index {

using tools::EscapeHtml;

namespace {

// How many findings a card shows; its page shows them all, up to the second bound.
constexpr std::size_t kCardFindings = 3;
// A bound on the page's length; Findings says in one line how many were left out.
constexpr std::size_t kPageFindings = 500;

std::string Size(std::uint64_t bytes) {
  char text[32];
  if (bytes < 1024) return std::to_string(bytes) + " בתים";
  if (bytes < 1024 * 1024) {
    std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024);
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024 * 1024));
  }
  return text;
}

// A query value: letters and digits as they are, every other byte as %XX.
std::string UrlPart(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Through unsigned char, since a plain char may be signed: the byte D7 of a Hebrew letter
    // would otherwise reach %02X as a negative int and print as FFFFFFD7.
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_') {
      out += c;
    } else {
      // Room for '%', two hex digits and the closing null.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", b);
      out += hex;
    }
  }
  return out;
}

// A path of the site in a link: each part as a query value, the '/' between them kept.
std::string UrlPath(std::string_view path) {
  std::string out;
  // Each turn takes the text up to the next '/', and the last part, which has none after it, ends
  // the loop. "courses/a1/my game.slate" gives "courses/a1/my%20game.slate"; an empty path gives
  // an empty string.
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    out += UrlPart(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return out;
    out += '/';
    start = slash + 1;
  }
}

// The page's link that plays the course (a lesson of it when `lesson` is given), from a page
// `up` folders below the site.
std::string PlayLink(const Card& card, const std::string& lesson, bool up) {
  // Only the way to the player depends on `up`. The "../" in the course value is the same from
  // every page, because it is meant from the player's folder and not from the page that holds the
  // link.
  std::string link = std::string(up ? "../" : "") + "player/index.html?course=../" + UrlPath(card.course_file);
  // The ampersand is written as an entity because the link goes straight into an href attribute.
  // UrlPart leaves no character that HTML treats specially, so the callers do not escape the link
  // again.
  if (!lesson.empty()) link += "&amp;lessons=" + UrlPart(lesson);
  return link;
}

// Names may be Latin or Hebrew inside a right-to-left page; bdi isolates each one, so that its
// direction does not reorder the text around it. The text is escaped here, so callers pass it raw:
// escaping it before would show the entities.
std::string Bdi(std::string_view text) { return "<bdi>" + EscapeHtml(text) + "</bdi>"; }

// "one error", "3 errors", as Hebrew counts them.
std::string Count(std::size_t n, const char* one, const char* many) {
  // The form for one stands without a number; any other count, 0 included, is put before `many`.
  return n == 1 ? std::string(one) : std::to_string(n) + " " + many;
}

// Clean, broken or the counts, in words for the reader; VerdictName gives the fixed English word
// that the style sheet and script use. With errors, the warnings are added only when there are
// some: 2 errors and 1 warning give both, joined by a comma.
std::string VerdictText(const Card& card) {
  const std::string warnings = Count(card.warnings, "אזהרה אחת", "אזהרות");
  switch (card.verdict) {
    case Verdict::kClean: return "הבדיקה תקינה";
    case Verdict::kWarnings: return warnings;
    case Verdict::kErrors:
      return Count(card.errors, "שגיאה אחת", "שגיאות") + (card.warnings > 0 ? ", " + warnings : "");
    case Verdict::kBroken: break;
  }
  return "לא נפתחת";
}

// A broken course shows its problem in place of findings, whatever `most` is. Otherwise the first
// `most` are listed and the rest counted: 5 findings with a bound of 3 give three items and a line
// for the other 2.
std::string Findings(const Card& card, std::size_t most) {
  if (card.verdict == Verdict::kBroken)
    return "<p class=\"findings\"><code dir=\"ltr\">" + EscapeHtml(card.problem) + "</code></p>\n";
  if (card.findings.empty()) return {};
  std::string out = "<ul class=\"findings\">\n";
  for (std::size_t i = 0; i < card.findings.size() && i < most; ++i)
    out += "<li><code dir=\"ltr\">" + EscapeHtml(card.findings[i]) + "</code></li>\n";
  out += "</ul>\n";
  if (card.findings.size() > most) out += "<p>ועוד " + std::to_string(card.findings.size() - most) + " ממצאים.</p>\n";
  return out;
}

// `up` is true for a page in the course folder, which reaches the thumbnail through "../". The
// fixed width and height keep the image's place before it loads lazily.
std::string Picture(const Card& card, bool up) {
  if (!card.thumbnail) return "<p class=\"no-picture\">אין תמונת פתיחה</p>\n";
  return "<img src=\"" + std::string(up ? "../" : "") + ThumbnailOf(card.id) +
         "\" width=\"320\" height=\"200\" loading=\"lazy\" alt=\"תמונת הפתיחה של " + EscapeHtml(card.name) + "\">\n";
}

// Everything the search looks through.
std::string SearchText(const Card& card) {
  // The parts are joined by spaces so that the end of one and the start of the next do not make a
  // false match. The script lowers the case itself, so the text keeps its own here.
  std::string text = card.name + " " + card.relative;
  for (const Lesson& l : card.lessons) text += " " + l.name + " " + l.title;
  return text;
}

// Opens the document and leaves body open; CoursePage and IndexPage each close it. The title is
// escaped here, but `css` goes in as it is and must be a path relative to the page. The empty data
// icon spares the browser a request for a favicon.
std::string Head(std::string_view title, std::string_view css) {
  return "<!doctype html>\n<html lang=\"he\" dir=\"rtl\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         EscapeHtml(title) + "</title>\n<link rel=\"icon\" href=\"data:,\">\n<link rel=\"stylesheet\" href=\"" +
         std::string(css) + "\">\n</head>\n<body>\n";
}

}  // namespace

// These words are shared: they are the card's data-verdict, the CSS classes of the verdict line
// and the option values of the filter in IndexPage. Changing one means changing it in all of these
// places.
std::string_view VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kClean: return "clean";
    case Verdict::kWarnings: return "warnings";
    case Verdict::kErrors: return "errors";
    case Verdict::kBroken: break;
  }
  return "broken";
}

std::string CardHtml(const Card& card) {
  // The script reads both data attributes: data-verdict must equal the chosen option, and
  // data-text must hold the searched words.
  std::string out = "<li class=\"card\" data-verdict=\"" + std::string(VerdictName(card.verdict)) + "\" data-text=\"" +
                    EscapeHtml(SearchText(card)) + "\">\n<article aria-labelledby=\"" + card.id + "\">\n";
  out += "<h2 id=\"" + card.id + "\">" + Bdi(card.name) + "</h2>\n" + Picture(card, false);
  // A course at the top of the archive has its own name as its place, so the line would only
  // repeat the heading.
  if (card.relative != card.name) out += "<p class=\"place\">" + Bdi(card.relative) + "</p>\n";
  if (!card.lessons.empty()) {
    out += "<h3>שיעורים</h3>\n<ul class=\"lessons\">\n";
    for (const Lesson& l : card.lessons) out += "<li>" + Bdi(l.name) + " – " + Bdi(l.title) + "</li>\n";
    out += "</ul>\n";
  }
  out += "<p class=\"verdict " + std::string(VerdictName(card.verdict)) + "\">" + VerdictText(card) + "</p>\n";
  out += Findings(card, kCardFindings);
  out += "<p class=\"size\">גודל: " + Bdi(Size(card.bytes)) + "</p>\n<p class=\"links\">";
  // A broken course has no link to play, but it keeps the link to its page. The hidden span adds
  // the course's name for screen readers, since otherwise every card's links would sound the same.
  if (card.verdict != Verdict::kBroken)
    out += "<a class=\"play\" href=\"" + PlayLink(card, "", false) + "\">הפעלה<span class=\"hidden\"> של " +
           Bdi(card.name) + "</span></a> ";
  out += "<a href=\"" + CoursePageOf(card.id) + "\">פרטים<span class=\"hidden\"> על " + Bdi(card.name) +
         "</span></a></p>\n";
  return out + "</article>\n</li>\n";
}

std::string CoursePage(const Card& card) {
  // The page lives one folder below the site, so each link back into the site starts with "../"
  // and the helpers are called with `up` true.
  std::string out = Head(card.name + " – אוסף לומדות", "../index.css");
  out +=
      "<header>\n<p><a href=\"../index.html\">חזרה לאוסף</a></p>\n<h1>" + Bdi(card.name) + "</h1>\n</header>\n<main>\n";
  out += Picture(card, true);
  out += "<p>מקום באוסף: " + Bdi(card.relative) + "</p>\n<p>גודל: " + Bdi(Size(card.bytes)) + ", " +
         std::to_string(card.files) + " קבצים</p>\n";
  // IndexCourse can return a broken card before its course file is written, so such a page offers
  // neither play nor download.
  if (card.verdict != Verdict::kBroken) {
    out += "<p><a class=\"play\" href=\"" + PlayLink(card, "", true) + "\">הפעלת הלומדה</a> · <a href=\"../" +
           UrlPath(card.course_file) + "\" download>הורדת קובץ הלומדה</a></p>\n";
  }
  out += "<h2>שיעורים</h2>\n";
  if (card.lessons.empty()) out += "<p>אין בלומדה שיעורים.</p>\n";
  if (!card.lessons.empty()) {
    out +=
        "<table>\n<thead><tr><th scope=\"col\">שיעור</th><th scope=\"col\">כותרת</th><th "
        "scope=\"col\">הפעלה</th></tr></thead>\n<tbody>\n";
    for (const Lesson& l : card.lessons)
      out += "<tr><td>" + Bdi(l.name) + "</td><td>" + Bdi(l.title) + "</td><td><a href=\"" +
             PlayLink(card, l.name, true) + "\">הפעלת " + Bdi(l.name) + "</a></td></tr>\n";
    out += "</tbody>\n</table>\n";
  }
  out += "<h2>בדיקה</h2>\n<p class=\"verdict " + std::string(VerdictName(card.verdict)) + "\">" + VerdictText(card) +
         "</p>\n";
  out += Findings(card, kPageFindings);
  // Names can be left out of a course that plays well, so this section does not depend on the
  // verdict.
  if (!card.skipped.empty()) {
    out += "<h2>שמות שהושמטו</h2>\n<ul>\n";
    for (const std::string& s : card.skipped) out += "<li><code dir=\"ltr\">" + EscapeHtml(s) + "</code></li>\n";
    out += "</ul>\n";
  }
  return out + "</main>\n</body>\n</html>\n";
}

// The cards are HTML already, as CardHtml makes them, and go in unescaped; the summary is plain
// text and is escaped. The ids search, filter and shown are what the script looks up, and the
// option values are "all" and the names from VerdictName.
std::string IndexPage(const std::vector<std::string>& cards, const std::string& summary) {
  std::string out = Head("אוסף לומדות", "index.css");
  out +=
      "<header>\n<h1>אוסף לומדות</h1>\n<p>" + EscapeHtml(summary) +
      "</p>\n<div role=\"search\" class=\"search\">\n"
      "<label for=\"search\">חיפוש</label>\n<input id=\"search\" type=\"search\" placeholder=\"שם, שיעור או כותרת\">\n"
      "<label for=\"filter\">בדיקה</label>\n<select id=\"filter\">\n<option value=\"all\">הכול</option>\n"
      "<option value=\"clean\">תקינות</option>\n<option value=\"warnings\">עם אזהרות</option>\n"
      "<option value=\"errors\">עם שגיאות</option>\n<option value=\"broken\">שאינן נפתחות</option>\n</select>\n"
      "<p id=\"shown\" role=\"status\" aria-live=\"polite\"></p>\n</div>\n</header>\n<main>\n<ul class=\"cards\">\n";
  for (const std::string& card : cards) out += card;
  return out + "</ul>\n</main>\n<script src=\"index.js\" defer></script>\n</body>\n</html>\n";
}

// The view is over a string literal, so it stays valid for the whole run. The class names here
// must match those written by CardHtml, CoursePage, Findings and Picture. The hidden class clips
// text to one pixel instead of using display: none, which would also take it from screen readers.
std::string_view IndexCss() {
  return R"css(/* The archive's index and course pages. */
body { font-family: system-ui, "Noto Sans Hebrew", Arial, sans-serif; margin: 0 1rem 2rem; background: #fafafa; color: #1a1a1a; }
header { margin: 1rem 0; }
h1 { margin: 0.5rem 0; }
a { color: #0645ad; }
a:focus, input:focus, select:focus { outline: 3px solid #1a1a1a; outline-offset: 2px; }
.search { display: flex; flex-wrap: wrap; gap: 0.5rem 1rem; align-items: center; }
.search input { min-width: 16rem; font-size: 1rem; padding: 0.3rem; }
.search select { font-size: 1rem; padding: 0.3rem; }
.search p { flex-basis: 100%; margin: 0; }
.cards { list-style: none; padding: 0; display: grid; grid-template-columns: repeat(auto-fill, minmax(20rem, 1fr)); gap: 1rem; }
.card { background: #fff; border: 1px solid #c8c8c8; border-radius: 6px; padding: 0.8rem; }
.card[hidden] { display: none; }
.card h2 { margin: 0 0 0.5rem; font-size: 1.2rem; }
.card h3 { margin: 0.5rem 0 0.2rem; font-size: 1rem; }
img { image-rendering: pixelated; max-width: 100%; height: auto; border: 1px solid #c8c8c8; background: #000; }
.place, .size { color: #444; margin: 0.3rem 0; }
.lessons { margin: 0; padding-inline-start: 1.2rem; }
.verdict { display: inline-block; padding: 0.1rem 0.5rem; border-radius: 4px; }
.verdict.clean { background: #e8f5e9; color: #1b5e20; }
.verdict.warnings { background: #fff4e0; color: #6b4500; }
.verdict.errors, .verdict.broken { background: #fdecea; color: #a0001c; }
.findings { margin: 0.3rem 0; padding-inline-start: 1.2rem; font-size: 0.85rem; overflow-wrap: anywhere; }
.links a { margin-inline-end: 1rem; }
.hidden { position: absolute; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0); white-space: nowrap; }
table { border-collapse: collapse; }
th, td { border: 1px solid #c8c8c8; padding: 0.3rem 0.6rem; text-align: start; }
)css";
}

// A raw string, so that the \s of the pattern reaches the browser as written. An empty search
// leaves no words and so matches every card, which leaves the filter alone to decide. The last
// call of apply fills in the count when the page opens.
std::string_view IndexJs() {
  return R"js(// The index page's search and filter, in the page alone: a card shows when it holds every word
// searched for (in its name, its place, its lessons and their titles) and has the verdict chosen.
const search = document.getElementById('search');
const filter = document.getElementById('filter');
const shown = document.getElementById('shown');
const cards = Array.from(document.querySelectorAll('.card'));
const texts = cards.map((card) => card.dataset.text.toLowerCase());

function apply() {
  const words = search.value.toLowerCase().split(/\s+/).filter(Boolean);
  let count = 0;
  cards.forEach((card, i) => {
    const match = (filter.value === 'all' || card.dataset.verdict === filter.value) && words.every((w) => texts[i].includes(w));
    card.hidden = !match;
    if (match) count++;
  });
  shown.textContent = `מוצגות ${count} מתוך ${cards.length} לומדות`;
}

search.addEventListener('input', apply);
filter.addEventListener('change', apply);
apply();
)js";
}

}  // namespace slate::index
