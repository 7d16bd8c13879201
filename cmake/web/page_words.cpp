// A program of the browser build: writes the page's own words, as the page reads them, from the
// compiled catalogs of its messages (msgfmt's output of po/CODE.po kept to the messages of
// web/*.js). The catalogs are read by the player's own reader, so the page and the player take
// their words from the same catalogs the same way; the page gets data only, no code.
//   node slate-page-words.js OUT.json CODE=FILE.mo ...
//
// OUT is one JSON object, a member for each language in the order given:
//   {"he": {"dir": "rtl", "plural": "0111...", "words": {"MSGID": "TEXT" or ["FORM0", "FORM1"]}}}
// A message whose one text is its msgid is left out: the page says the msgid itself.
// "plural" holds the form of a count n for n from 0 to kPluralTable - 1, one digit each (the
// catalog's own rule, evaluated here): a count past the table takes the form of
// kPluralTable / 2 + n % 100, which is how every rule of gettext's languages repeats.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lang/language.h"
#include "lang/mo_catalog.h"
#include "platform/files/output_file.h"

namespace {

using slate::lang::MoCatalog;

// The counts whose forms the page is given; past it the last hundred repeats.
constexpr unsigned long kPluralTable = 200;
// A form is one digit: more than ten forms has no language.
constexpr unsigned long kMaxDigitForms = 10;

// A JSON string: quotes, backslashes and control characters escaped, and '<' too, so that the
// text can stand inside the page's <script> element.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || c == '<') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", b);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The forms of a message: one text when every count gives the same, else each form by its
// number (a form no count up to the table reaches is the first).
std::string Entry(const MoCatalog& catalog, std::string_view msgid) {
  const unsigned long forms = catalog.Plural().Forms();
  std::vector<std::string> texts(forms, std::string(*catalog.Find(msgid)));
  for (unsigned long n = 0; n < kPluralTable; ++n) {
    const unsigned long form = catalog.Plural().FormFor(n);
    if (form < forms) texts[form] = std::string(*catalog.FindPlural(msgid, n));
  }
  bool same = true;
  for (const std::string& t : texts) same = same && t == texts.front();
  if (same) return Quoted(texts.front());
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i > 0 ? "," : "") + Quoted(texts[i]);
  return out + "]";
}

// The language's member of the output; empty, with `error` set, when it cannot be written.
std::string LanguageMember(std::string_view code, const MoCatalog& catalog, std::string* error) {
  const auto language = slate::lang::ParseLanguage(code);
  if (!language) {
    *error = std::string(code) + " is no language the player speaks";
    return "";
  }
  if (catalog.Plural().Forms() > kMaxDigitForms) {
    *error = std::string(code) + ": the plural rule has more forms than the page counts";
    return "";
  }
  std::string plural;
  for (unsigned long n = 0; n < kPluralTable; ++n) plural += static_cast<char>('0' + catalog.Plural().FormFor(n));
  const bool rtl = slate::lang::WritingDirection(*language) == slate::lang::Direction::kRightToLeft;
  std::string out = Quoted(code) + ":{\"dir\":" + Quoted(rtl ? "rtl" : "ltr") + ",\"plural\":" + Quoted(plural) + ",\"words\":{";
  bool first = true;
  for (const std::string_view msgid : catalog.Msgids()) {
    const std::string entry = Entry(catalog, msgid);
    // A message that is its own translation is the page's without being given (English, mostly).
    if (entry == Quoted(msgid)) continue;
    out += (first ? "" : ",") + Quoted(msgid) + ":" + entry;
    first = false;
  }
  return out + "}}";
}

// The catalog in the file at `path`, or the reason it cannot be had.
std::variant<MoCatalog, std::string> ReadCatalogFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return path + ": cannot be read";
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto catalog = slate::lang::ReadMoCatalog(bytes);
  if (auto* reason = std::get_if<std::string>(&catalog)) return path + ": " + *reason;
  return catalog;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "slate-page-words: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: slate-page-words OUT.json CODE=FILE.mo ...");
  std::string json = "{";
  for (int i = 2; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) return Fail(std::string(argument) + ": not CODE=FILE.mo");
    auto catalog = ReadCatalogFile(std::string(argument.substr(equals + 1)));
    if (auto* reason = std::get_if<std::string>(&catalog)) return Fail(*reason);
    std::string error;
    const std::string member = LanguageMember(argument.substr(0, equals), std::get<MoCatalog>(catalog), &error);
    if (member.empty()) return Fail(error);
    json += (i > 2 ? "," : "") + member;
  }
  json += "}\n";
  if (const auto written = slate::platform::WriteOutputFile(argv[1], json); !written.ok()) return Fail(written.reason);
  return 0;
}
