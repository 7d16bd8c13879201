// Statements as JSON lines, written and read back.
#include "record/statement.h"

#include <cmath>
#include <cstdio>

#include "lang/words.h"
#include "record/iso_time.h"

namespace slate::record {

namespace {

// An exercise kind's name in the record and its xAPI activity type (and interaction type).
struct ExerciseName {
  Exercise exercise;
  // Written as the account's "exercise" member and matched against this table when read back, so
  // changing a name makes existing records unreadable.
  std::string_view name;
  // Goes into the object's definition only; reading a statement back does not look at it.
  std::string_view type;
  std::string_view interaction;  // empty: no cmi.interaction
};
constexpr std::string_view kInteractionType = "http://adlnet.gov/expapi/activities/cmi.interaction";
// Exercise::kNone has no row. NameOf gives null for it, and the writers take that to mean there is
// no exercise to name.
constexpr ExerciseName kExerciseNames[] = {
    {Exercise::kPresentation, "presentation", "http://adlnet.gov/expapi/activities/module", ""},
    {Exercise::kNumbered, "numbered", kInteractionType, "choice"},
    {Exercise::kData, "data", kInteractionType, "other"},
    {Exercise::kMatching, "matching", kInteractionType, "matching"},
};
constexpr std::string_view kLessonType = "http://adlnet.gov/expapi/activities/lesson";
constexpr std::string_view kCourseType = "http://adlnet.gov/expapi/activities/course";

// Gives a pointer into the constant table, valid for the whole run, or null for a kind without a
// row. Callers must test it.
const ExerciseName* NameOf(Exercise e) {
  for (const ExerciseName& n : kExerciseNames) {
    if (n.exercise == e) return &n;
  }
  return nullptr;
}

// Appends `bytes` percent-encoded as an IRI's path segment: only unreserved characters stay.
void AppendSegment(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : bytes) {
    // Where char is signed, a byte above 127 would be negative and index kHex out of its bounds.
    // As unsigned, byte 0xE4 gives "%E4" and a blank "%20".
    const auto b = static_cast<unsigned char>(c);
    // A slash is not among the plain characters, so one inside a name becomes "%2F" and can't be
    // mistaken for the separators that LessonIri and WriteObject add.
    const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                       b == '.' || b == '_' || b == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
}

std::string CourseIri(const Statement& s) {
  std::string iri = "urn:slate:course:";
  AppendSegment(iri, s.course);
  return iri;
}

// Extends the course's IRI, so a lesson's id is unique per course: course "demo" with lesson
// "DEMO.DEF" gives "urn:slate:course:demo/DEMO.DEF". The lesson's code-page bytes are encoded as
// they are, without conversion to UTF-8.
std::string LessonIri(const Statement& s) {
  std::string iri = CourseIri(s) + "/";
  AppendSegment(iri, s.lesson);
  return iri;
}

// The members of a JSON object, written one after the other with their commas.
class ObjectWriter {
 public:
  // The braces follow the object's lifetime: the constructor opens and the destructor closes. A
  // nested writer shares the same string and must end before its parent gets another member, which
  // is why blocks and declaration order matter in the functions below.
  explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
  ~ObjectWriter() { out_ += '}'; }
  // A copy would append a second closing brace when it is destroyed.
  ObjectWriter(const ObjectWriter&) = delete;
  ObjectWriter& operator=(const ObjectWriter&) = delete;

  // Starts member `name`; its value is appended next.
  std::string& Key(std::string_view name) {
    // The comma goes before every member but the first, so an object never ends in one, whichever
    // optional members are written.
    if (!first_) out_ += ',';
    first_ = false;
    AppendJsonText(out_, name);
    out_ += ':';
    return out_;
  }
  // For values that are UTF-8 already; names from the lessons are code-page bytes and must go
  // through Bytes.
  void Text(std::string_view name, std::string_view utf8) { AppendJsonText(Key(name), utf8); }
  void Bytes(std::string_view name, std::string_view bytes) { AppendJsonCodePage(Key(name), bytes); }
  void Number(std::string_view name, long long n) { Key(name) += std::to_string(n); }
  void Bool(std::string_view name, bool b) { Key(name) += b ? "true" : "false"; }

 private:
  // The string belongs to the caller and has to outlive the writer, whose destructor still appends
  // to it.
  std::string& out_;
  bool first_ = true;
};

void WriteActor(std::string& out, const Statement& s) {
  ObjectWriter actor(out);
  actor.Text("objectType", "Agent");
  actor.Text("name", s.learner);
  // Declared after actor, so it is destroyed first and its brace closes inside the actor's. The
  // name in this account is the one ReadStatement takes the learner from.
  ObjectWriter account(actor.Key("account"));
  account.Text("homePage", kLearnerHome);
  account.Text("name", s.learner);
}

void WriteVerb(std::string& out, Verb verb) {
  ObjectWriter v(out);
  v.Text("id", VerbIri(verb));
  ObjectWriter display(v.Key("display"));
  display.Text("en-US", VerbWord(verb));
}

void WriteObject(std::string& out, const Statement& s) {
  ObjectWriter o(out);
  o.Text("objectType", "Activity");
  std::string id = LessonIri(s);
  // An exercise's id is the lesson's with the entry's number after it, as in
  // "urn:slate:course:demo/DEMO.DEF/2".
  if (s.entry > 0) id += "/" + std::to_string(s.entry);
  o.Text("id", id);
  ObjectWriter definition(o.Key("definition"));
  // An entry whose kind has no table row gets null here, and then the lesson's type and no
  // interactionType.
  const ExerciseName* exercise = s.entry > 0 ? NameOf(s.exercise) : nullptr;
  definition.Text("type", exercise != nullptr ? exercise->type : kLessonType);
  if (exercise != nullptr && !exercise->interaction.empty()) definition.Text("interactionType", exercise->interaction);
  ObjectWriter name(definition.Key("name"));
  // "und" is the language tag for an undetermined language. An entry is named by kind and
  // argument, such as "DATA D1", and a lesson by its file.
  name.Bytes("und", s.entry > 0 ? s.kind + " " + s.argument : s.lesson);
}

// Names the same three fields as WriteResult, so that no empty "result" object is written; a field
// added to one must be added to both. The optionals are tested for being present: a wrong answer
// or a duration of 0 still makes a result.
bool HasResult(const Statement& s) { return s.success || !s.response.empty() || s.duration_ms; }

void WriteResult(std::string& out, const Statement& s) {
  ObjectWriter r(out);
  if (s.success) r.Bool("success", *s.success);
  if (!s.response.empty()) r.Bytes("response", s.response);
  if (s.duration_ms) r.Text("duration", FormatDuration(*s.duration_ms));
}

// Members at their default (0, empty or false) are mostly left out. AccountReader leaves a field
// untouched when its member is absent, so a fresh Statement reads back with the same values.
void WriteSlateAccount(std::string& out, const Statement& s) {
  ObjectWriter e(out);
  e.Text("course", s.course);
  e.Bytes("lesson", s.lesson);
  if (s.entry > 0) {
    e.Number("entry", s.entry);
    if (const ExerciseName* n = NameOf(s.exercise)) e.Text("exercise", n->name);
    e.Bytes("kind", s.kind);
    e.Bytes("argument", s.argument);
  }
  if (!s.window.empty()) e.Bytes("window", s.window);
  if (s.hot_spot > 0) e.Number("hotSpot", s.hot_spot);
  if (!s.key.empty()) e.Bytes("key", s.key);
  if (!s.mark.empty()) e.Bytes("mark", s.mark);
  if (s.repeated) e.Bool("repeated", true);
  if (s.check > 0) e.Number("check", s.check);
  if (!s.pointer.empty()) e.Text("pointer", s.pointer);
  if (s.cut_short) e.Bool("cutShort", true);
  if (!s.input.empty()) e.Text("input", s.input);
}

void WriteContext(std::string& out, const Statement& s) {
  ObjectWriter c(out);
  {
    // The enclosing block ends this writer before "extensions" is started; otherwise that member
    // would land inside contextActivities.
    ObjectWriter activities(c.Key("contextActivities"));
    if (s.entry > 0) {
      std::string& parent = activities.Key("parent");
      parent += '[';
      // A temporary writer, destroyed at the end of the statement, so its brace is in place before
      // the bracket is appended.
      ObjectWriter(parent).Text("id", LessonIri(s));
      parent += ']';
    }
    std::string& grouping = activities.Key("grouping");
    grouping += '[';
    {
      // Its own block closes the course's object, and the definition in it, ahead of the closing
      // bracket.
      ObjectWriter course(grouping);
      course.Text("id", CourseIri(s));
      ObjectWriter definition(course.Key("definition"));
      definition.Text("type", kCourseType);
    }
    grouping += ']';
  }
  ObjectWriter extensions(c.Key("extensions"));
  // ReadStatement looks for this account under the same key, and takes the lesson, entry and pick
  // from it rather than from the xAPI parts.
  WriteSlateAccount(extensions.Key(kSlateExtension), s);
}

// Reads the members of the player's own account into `s`; false when one has the wrong kind.
class AccountReader {
 public:
  explicit AccountReader(const JsonValue& account) : account_(account) {}

  // As in the other readers here, an absent member counts as success and leaves the field alone.
  // False means a member of the wrong kind, or here a text the code page can't hold.
  bool Bytes(std::string_view name, std::string& into) {
    const JsonValue* v = account_.Member(name);
    if (v == nullptr) return true;
    const std::string* text = v->String();
    std::optional<std::string> bytes = text != nullptr ? CodePageOfJsonText(*text) : std::nullopt;
    if (!bytes) return false;
    into = std::move(*bytes);
    return true;
  }
  bool Text(std::string_view name, std::string& into) {
    const JsonValue* v = account_.Member(name);
    if (v == nullptr) return true;
    if (v->String() == nullptr) return false;
    into = *v->String();
    return true;
  }
  bool Count(std::string_view name, int& into) {
    const JsonValue* v = account_.Member(name);
    if (v == nullptr) return true;
    const std::optional<double> n = v->Number();
    // The range is tested before the cast, so the value fits an int. A fraction is refused: 3
    // passes, 2.5 does not.
    if (!n || *n < 0 || *n > 1e9 || std::floor(*n) != *n) return false;
    into = static_cast<int>(*n);
    return true;
  }
  bool Flag(std::string_view name, bool& into) {
    const JsonValue* v = account_.Member(name);
    if (v == nullptr) return true;
    if (!v->Bool()) return false;
    into = *v->Bool();
    return true;
  }

 private:
  const JsonValue& account_;
};

bool ReadAccount(const JsonValue& account, Statement& s) {
  AccountReader r(account);
  std::string exercise;
  // The chain stops at the first bad member and leaves the rest unread, so `s` may be half filled
  // on failure; the caller drops it.
  const bool ok = r.Text("course", s.course) && r.Bytes("lesson", s.lesson) && r.Count("entry", s.entry) &&
                  r.Text("exercise", exercise) && r.Bytes("kind", s.kind) && r.Bytes("argument", s.argument) &&
                  r.Bytes("window", s.window) && r.Count("hotSpot", s.hot_spot) && r.Bytes("key", s.key) &&
                  r.Bytes("mark", s.mark) && r.Flag("repeated", s.repeated) && r.Count("check", s.check) &&
                  r.Text("pointer", s.pointer) && r.Flag("cutShort", s.cut_short) && r.Text("input", s.input);
  if (!ok) return false;
  for (const ExerciseName& n : kExerciseNames) {
    if (n.name == exercise) s.exercise = n.exercise;
  }
  // An absent exercise is fine, but a word that matches no row leaves kNone and is refused. This
  // counts on `s` coming in with kNone, as a new Statement does.
  return exercise.empty() || s.exercise != Exercise::kNone;
}

bool ReadResult(const JsonValue* result, Statement& s) {
  // Most statements need no result, so a missing one is no error; one that is there must be an
  // object.
  if (result == nullptr) return true;
  if (result->AsObject() == nullptr) return false;
  if (const JsonValue* success = result->Member("success")) {
    if (!success->Bool()) return false;
    // Keeps the optional itself, so that a judgement of false stays distinct from no judgement.
    s.success = success->Bool();
  }
  if (const JsonValue* response = result->Member("response")) {
    const std::string* text = response->String();
    std::optional<std::string> bytes = text != nullptr ? CodePageOfJsonText(*text) : std::nullopt;
    if (!bytes) return false;
    s.response = std::move(*bytes);
  }
  if (const JsonValue* duration = result->Member("duration")) {
    const std::string* text = duration->String();
    if (text == nullptr) return false;
    s.duration_ms = ParseDuration(*text);
    // A duration that can't be parsed refuses the whole result, rather than passing for one that
    // was never recorded.
    if (!s.duration_ms) return false;
  }
  return true;
}

}  // namespace

std::string_view ExerciseWord(Exercise exercise) {
  const ExerciseName* n = NameOf(exercise);
  return n != nullptr ? n->name : std::string_view();
}

std::string_view VerbIri(Verb verb) {
  for (const VerbName& v : kVerbNames) {
    if (v.verb == verb) return v.iri;
  }
  return {};
}

std::string_view VerbWord(Verb verb) {
  for (const VerbName& v : kVerbNames) {
    if (v.verb == verb) return v.word;
  }
  return {};
}

// Compares the whole IRI exactly, so a verb from outside the table gives nothing and ReadStatement
// refuses its line.
std::optional<Verb> VerbOfIri(std::string_view iri) {
  for (const VerbName& v : kVerbNames) {
    if (v.iri == iri) return v.verb;
  }
  return std::nullopt;
}

std::string FormatStatement(const Statement& s) {
  std::string out;
  {
    // The block makes this writer append the last brace before `out` is returned. Without it the
    // destructor could run after the result had been made, and the brace would be lost.
    ObjectWriter statement(out);
    WriteActor(statement.Key("actor"), s);
    WriteVerb(statement.Key("verb"), s.verb);
    WriteObject(statement.Key("object"), s);
    if (HasResult(s)) WriteResult(statement.Key("result"), s);
    WriteContext(statement.Key("context"), s);
    statement.Text("timestamp", FormatTimestamp(s.time_ms));
  }
  return out;
}

std::optional<Statement> ReadStatement(const JsonValue& value, std::string* problem) {
  // Sets the reason and gives the empty result in one step, so each refusal below is a single
  // return. `problem` is written without a test and must not be null.
  auto refuse = [problem](std::string_view why) -> std::optional<Statement> {
    *problem = lang::Translate(why);
    return std::nullopt;
  };
  if (value.AsObject() == nullptr) return refuse(lang::TrMark("not an xAPI statement (no JSON object)"));
  // Looked up before the verb and the learner, so that a line from another source is reported as
  // foreign and not as a damaged one.
  const JsonValue* account = value.Path({"context", "extensions", kSlateExtension});
  if (account == nullptr || account->AsObject() == nullptr) return refuse(lang::TrMark("not a statement of Slate's learner record"));
  Statement s;
  const JsonValue* verb = value.Path({"verb", "id"});
  const std::optional<Verb> known = verb != nullptr && verb->String() ? VerbOfIri(*verb->String()) : std::nullopt;
  if (!known) return refuse(lang::TrMark("a verb that Slate's learner record does not use"));
  s.verb = *known;
  const JsonValue* learner = value.Path({"actor", "account", "name"});
  if (learner == nullptr || learner->String() == nullptr || learner->String()->empty()) return refuse(lang::TrMark("no learner named"));
  s.learner = *learner->String();
  const JsonValue* timestamp = value.Member("timestamp");
  const std::optional<std::int64_t> time =
      timestamp != nullptr && timestamp->String() ? ParseTimestamp(*timestamp->String()) : std::nullopt;
  if (!time) return refuse(lang::TrMark("no timestamp, or one that is no ISO 8601 instant"));
  s.time_ms = *time;
  // The lesson is the one account member that must be present and not empty; the others may be
  // absent.
  if (!ReadAccount(*account, s) || s.lesson.empty()) return refuse(lang::TrMark("the record's own account of the statement is damaged"));
  if (!ReadResult(value.Member("result"), s)) return refuse(lang::TrMark("a result that is no xAPI result"));
  return s;
}

}  // namespace slate::record
