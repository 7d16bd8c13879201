// The SCORM 1.2 package: its manifest and the files it holds.
#include "pack/scorm.h"

#include <algorithm>
#include <cctype>

#include "common/html_text.h"
#include "lang/words.h"
#include "text/codepage.h"

namespace slate::pack {

using lang::Tr;

namespace {

namespace fs = std::filesystem;

// The deploy folder's own parts that a package leaves out: the bundled demo course and the
// service worker; and the extensions of the precompressed copies.
constexpr std::string_view kBundledCourses = "courses/";
constexpr std::string_view kServiceWorker = "sw.js";
constexpr std::string_view kCompressedExtensions[] = {".br", ".gz"};
// The one resource that holds every file of the package, which each SCO depends on.
constexpr std::string_view kPlayerResource = "player";

// Whether the byte is one an address takes as it stands (RFC 3986's unreserved characters).
bool Unreserved(unsigned char b) { return std::isalnum(b) != 0 || b == '-' || b == '.' || b == '_' || b == '~'; }

// `bytes` percent-encoded for an address; '/' kept where `keep_slash`.
std::string Percent(std::string_view bytes, bool keep_slash) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (Unreserved(b) || (keep_slash && b == '/')) {
      out += c;
      continue;
    }
    out += '%';
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

// Text for an XML attribute or element.
std::string Xml(std::string_view bytes) { return tools::EscapeHtml(tools::Utf8(bytes)); }

// An identifier XML takes (a name that begins with a letter): `prefix` and the letters, digits,
// '-', '_' and '.' of `text`, any other byte as '-'.
std::string Identifier(std::string_view prefix, std::string_view text) {
  std::string id(prefix);
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    id += b < 0x80 && (std::isalnum(b) != 0 || b == '-' || b == '_' || b == '.') ? c : '-';
  }
  return id;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Whether a file of the deploy folder goes into a package.
bool PackageTakes(std::string_view name) {
  if (name.starts_with(kBundledCourses) || name == kServiceWorker) return false;
  return std::none_of(std::begin(kCompressedExtensions), std::end(kCompressedExtensions),
                      [&](std::string_view e) { return EndsWith(name, e); });
}

// The same name, letter case aside (ASCII).
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<std::string> UnnamableLesson(std::string_view lesson) {
  if (lesson == "N" || lesson == "n") return Tr("the page would take the name %s for authoring mode", lesson);
  if (text::DecodeUtf8(lesson).bad_at) return Tr("its name is not UTF-8 text");
  for (const char c : lesson) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= ' ' || b == ',' || b == 0x7F) return Tr("its name holds a blank, a comma or a control character");
  }
  return std::nullopt;
}

std::string LaunchAddress(std::string_view folder, std::string_view lesson) {
  return "index.html?course=" + Percent(std::string(kScormCourseFolder) + std::string(folder) + "/", true) +
         "&lessons=" + Percent(lesson, false);
}

std::string ScormManifest(const ScormCourse& course, const std::vector<std::string>& files) {
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  x += "<manifest identifier=\"" + Identifier("slate-", course.folder) +
       "\" version=\"1.0\"\n          xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"\n"
       "          xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\">\n";
  x += "  <metadata>\n    <schema>ADL SCORM</schema>\n    <schemaversion>1.2</schemaversion>\n  </metadata>\n";
  x += "  <organizations default=\"course\">\n    <organization identifier=\"course\">\n";
  x += "      <title>" + Xml(course.title) + "</title>\n";
  for (std::size_t i = 0; i < course.lessons.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    x += "      <item identifier=\"lesson-" + n + "\" identifierref=\"sco-" + n + "\" isvisible=\"true\">\n";
    x += "        <title>" + Xml(course.lessons[i].title) + "</title>\n";
    if (course.mastery_score)
      x += "        <adlcp:masteryscore>" + std::to_string(*course.mastery_score) + "</adlcp:masteryscore>\n";
    x += "      </item>\n";
  }
  x += "    </organization>\n  </organizations>\n  <resources>\n";
  for (std::size_t i = 0; i < course.lessons.size(); ++i) {
    x += "    <resource identifier=\"sco-" + std::to_string(i + 1) +
         "\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"" +
         Xml(LaunchAddress(course.folder, course.lessons[i].name)) + "\">\n";
    x += "      <file href=\"index.html\"/>\n      <dependency identifierref=\"" + std::string(kPlayerResource) +
         "\"/>\n    </resource>\n";
  }
  x += "    <resource identifier=\"" + std::string(kPlayerResource) + "\" type=\"webcontent\" adlcp:scormtype=\"asset\">\n";
  for (const std::string& f : files) x += "      <file href=\"" + Xml(Percent(f, true)) + "\"/>\n";
  x += "    </resource>\n  </resources>\n</manifest>\n";
  return x;
}

FolderFiles PackagePlayerFiles(const fs::path& site) {
  FolderFiles read = ReadFolderFiles(site, "");
  if (!read.problem.empty()) return read;
  std::erase_if(read.files, [](const PackedFile& f) { return !PackageTakes(f.name); });
  // The deploy folder's hidden names are no concern of the package's.
  read.skipped.clear();
  return read;
}

FolderFiles PackageCourseFiles(std::string_view folder, std::vector<PackedFile> files) {
  FolderFiles out;
  const std::string top = std::string(kScormCourseFolder) + std::string(folder) + "/";
  std::string list;
  for (PackedFile& f : files) {
    if (SameName(f.name, kCourseFileList))
      return {{}, {}, Tr("%s: a file of the course has the name of the list the page reads it by", f.name)};
    if (f.name.find_first_of("\r\n") != std::string::npos)
      return {{}, {}, Tr("%s: a file's name holds a line break, which the page's list of files cannot", f.name)};
    list += f.name + "\n";
    f.name = top + f.name;
    out.files.push_back(std::move(f));
  }
  out.files.push_back({top + std::string(kCourseFileList), std::vector<std::uint8_t>(list.begin(), list.end()), {}});
  return out;
}

}  // namespace slate::pack
