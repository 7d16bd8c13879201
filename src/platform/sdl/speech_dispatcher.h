// The window's voice: speech-dispatcher, the desktop's speech service, through its C library
// loaded when speech is first asked for, so that a machine without it builds and plays as any
// other. Its calls run on a thread of the voice's own: the service may take a while to start,
// and the player's loop never waits for it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/machine/voice.h"

namespace slate::platform::sdl {

// The file of speech-dispatcher's C library (Debian's libspeechd2).
inline constexpr const char* kSpeechLibraryFile = "libspeechd.so.2";

// The few functions of the library the voice calls, as its manual declares them (the connection
// is the library's own record, held by its address).
struct SpeechLibrary {
  void* (*open2)(const char* client_name, const char* connection_name, const char* user_name, int mode,
                 const void* address, int autospawn, char** error_result) = nullptr;
  int (*say)(void* connection, int priority, const char* text) = nullptr;
  int (*cancel)(void* connection) = nullptr;
  int (*set_language)(void* connection, const char* language) = nullptr;
  void (*close)(void* connection) = nullptr;
};

// The library's functions from the shared library `file`, which stays loaded for the life of the
// process; nothing when it is not installed or lacks one of them.
std::optional<SpeechLibrary> LoadSpeechLibrary(const std::string& file);

// speech-dispatcher as a voice. The library is loaded at the first request (Prepare or Say); the
// connection, which may start the service, is opened by the voice's thread, which then hands
// each request on in turn, the newest in place of any not yet handed on. A connection that
// cannot be opened is told through `lost`, called from that thread.
class SpeechDispatcher final : public Voice {
 public:
  using Loader = std::function<std::optional<SpeechLibrary>()>;

  SpeechDispatcher(Loader load, std::function<void()> lost);
  // Stops the reading and closes the connection; a thread still held by a service that does not
  // answer is left to end by itself after a short wait.
  ~SpeechDispatcher() override;
  SpeechDispatcher(const SpeechDispatcher&) = delete;
  SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

  void Prepare() override;
  void Say(const Utterance& words) override;
  void Hush() override;
  std::optional<VoiceProblem> Problem() const override;

  // What the voice's thread and the player's share.
  struct Shared;

 private:
  // Loads the library and starts the thread, the first time; false when there is no library.
  bool Start();

  Loader load_;
  bool tried_ = false;
  bool missing_ = false;  // the library is not there
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace slate::platform::sdl
