// speech-dispatcher as the window's voice: its library loaded by name at the first request, its
// connection opened and spoken to by a thread of the voice's own, and every failure a problem the
// window tells the learner of.
#include "platform/sdl/speech_dispatcher.h"

#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <utility>

#include "lang/words.h"
#include "platform/sdl/sdl_support.h"

namespace slate::platform::sdl {

using lang::Tr;

namespace {

// The values of the library's enumerations the voice passes, as its manual lists them.
// SPD_MODE_SINGLE, the first of the two modes: the library starts no thread of its own.
constexpr int kModeSingle = 0;
// SPD_MESSAGE: a message that waits for the ones before it, so that the runs of an utterance are
// read one after the other (SPD_TEXT would interrupt itself: only the last run would be heard).
// What is read before is cut off by cancelling it first.
constexpr int kPriorityMessage = 2;
// open2 starts the service when it is not running yet.
constexpr int kAutospawn = 1;
// The names the service shows for the player's connection.
constexpr const char* kClientName = "slate";
constexpr const char* kConnectionName = "main";
// How long the voice's end waits for its thread: a service that is still starting holds it.
constexpr auto kEndWait = std::chrono::milliseconds(1500);

// The function `name` of the loaded library `library`, into `out`; false when it has none.
template <typename Function>
bool Find(void* library, const char* name, Function*& out) {
  out = reinterpret_cast<Function*>(dlsym(library, name));
  return out != nullptr;
}

}  // namespace

struct SpeechDispatcher::Shared {
  SpeechLibrary library;
  std::function<void()> lost;
  std::mutex mutex;
  std::condition_variable wake;   // a request has come, or the end
  std::condition_variable ended;  // the thread has ended
  bool connect = false;           // a request to be ready
  std::optional<Utterance> words;  // the newest reading not yet handed on; no words hush
  bool quit = false;
  bool done = false;
  bool failed = false;   // the service cannot be reached: nothing more is tried
  std::string reason;    // what the library said of it
};

namespace {

using Shared = SpeechDispatcher::Shared;

// Opens the connection, starting the service when it must; nothing, with `reason` set, when the
// service cannot be reached.
void* Connect(const SpeechLibrary& library, std::string* reason) {
  char* error = nullptr;
  void* connection = library.open2(kClientName, kConnectionName, nullptr, kModeSingle, nullptr, kAutospawn, &error);
  if (connection == nullptr && error != nullptr) {
    *reason = OneLine(error);
    while (!reason->empty() && reason->back() == ' ') reason->pop_back();
  }
  // The manual: the error line is the caller's, freed with free.
  std::free(error);
  return connection;
}

// Reads `words` in place of whatever the connection still reads, each run in its language;
// false when the service no longer takes them.
bool Read(const SpeechLibrary& library, void* connection, const Utterance& words) {
  if (library.cancel(connection) != 0) return false;
  for (const SpokenRun& run : words) {
    if (run.utf8.empty()) continue;
    library.set_language(connection, run.language.c_str());
    if (library.say(connection, kPriorityMessage, run.utf8.c_str()) < 0) return false;
  }
  return true;
}

// The voice's thread: waits for a request without waking on its own and hands the newest on,
// the connection opened first (a service that starts meanwhile leaves only the newest request
// to read); at the end it silences and closes the connection. A connection that broke is opened
// anew for the next request; one that cannot be opened is the voice's problem for good.
void Serve(const std::shared_ptr<Shared>& s) {
  void* connection = nullptr;
  std::unique_lock lock(s->mutex);
  for (;;) {
    s->wake.wait(lock, [&s] { return s->quit || s->connect || s->words.has_value(); });
    if (s->quit) break;
    if (s->failed) {
      s->words.reset();
      s->connect = false;
      continue;
    }
    if (connection == nullptr) {
      lock.unlock();
      std::string reason;
      connection = Connect(s->library, &reason);
      lock.lock();
      if (connection == nullptr) {
        s->failed = true;
        s->reason = reason;
        if (!s->quit && s->lost) s->lost();
        continue;
      }
      if (s->quit) break;
    }
    const std::optional<Utterance> words = std::exchange(s->words, std::nullopt);
    s->connect = false;
    if (!words) continue;
    lock.unlock();
    if (!Read(s->library, connection, *words)) {
      s->library.close(connection);
      connection = nullptr;
    }
    lock.lock();
  }
  lock.unlock();
  if (connection != nullptr) {
    s->library.cancel(connection);
    s->library.close(connection);
  }
  lock.lock();
  s->done = true;
  s->ended.notify_all();
}

}  // namespace

std::optional<SpeechLibrary> LoadSpeechLibrary(const std::string& file) {
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  SpeechLibrary l;
  const bool all = Find(library, "spd_open2", l.open2) && Find(library, "spd_say", l.say) &&
                   Find(library, "spd_cancel", l.cancel) && Find(library, "spd_set_language", l.set_language) &&
                   Find(library, "spd_close", l.close);
  if (all) return l;
  dlclose(library);
  return std::nullopt;
}

SpeechDispatcher::SpeechDispatcher(Loader load, std::function<void()> lost)
    : load_(std::move(load)), shared_(std::make_shared<Shared>()) {
  shared_->lost = std::move(lost);
}

SpeechDispatcher::~SpeechDispatcher() {
  if (!thread_.joinable()) return;
  std::unique_lock lock(shared_->mutex);
  shared_->quit = true;
  shared_->wake.notify_all();
  const bool ended = shared_->ended.wait_for(lock, kEndWait, [this] { return shared_->done; });
  lock.unlock();
  // A detached thread keeps what it shares, and the library stays loaded: it ends safely later.
  if (ended) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

bool SpeechDispatcher::Start() {
  if (tried_) return !missing_;
  tried_ = true;
  const std::optional<SpeechLibrary> library = load_ ? load_() : std::nullopt;
  missing_ = !library;
  if (missing_) return false;
  shared_->library = *library;
  try {
    thread_ = std::thread(Serve, shared_);
  } catch (const std::system_error& e) {
    std::lock_guard lock(shared_->mutex);
    shared_->failed = true;
    shared_->reason = OneLine(e.what());
  }
  return true;
}

void SpeechDispatcher::Prepare() {
  if (!Start()) return;
  std::lock_guard lock(shared_->mutex);
  shared_->connect = true;
  shared_->wake.notify_one();
}

void SpeechDispatcher::Say(const Utterance& words) {
  if (!Start()) return;
  std::lock_guard lock(shared_->mutex);
  shared_->words = words;
  shared_->wake.notify_one();
}

// Before the first request there is nothing to stop.
void SpeechDispatcher::Hush() {
  if (!tried_ || missing_) return;
  std::lock_guard lock(shared_->mutex);
  shared_->words = Utterance{};
  shared_->wake.notify_one();
}

// The notice is short, for the window; standard error's line says what the library said.
std::optional<VoiceProblem> SpeechDispatcher::Problem() const {
  if (missing_) {
    return VoiceProblem{Tr("cannot read aloud: speech-dispatcher is not installed"),
                        Tr("cannot read aloud: speech-dispatcher is not installed (no %s)", kSpeechLibraryFile)};
  }
  std::lock_guard lock(shared_->mutex);
  if (!shared_->failed) return std::nullopt;
  const std::string notice = Tr("cannot read aloud: speech-dispatcher does not answer");
  if (shared_->reason.empty()) return VoiceProblem{notice, notice};
  return VoiceProblem{notice, Tr("cannot read aloud: speech-dispatcher does not answer (%s)", shared_->reason)};
}

}  // namespace slate::platform::sdl
