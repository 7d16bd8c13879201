// The screen read aloud in a window: speech-dispatcher's voice over a fake of its library (what it
// hands on, that it never waits, a service that does not answer, a machine without it), and the
// window on SDL's dummy drivers with a fake voice: F2, a window that reads each new window, the
// notice of a machine without speech, and a lesson's window read by the shell's words.
#include <gtest/gtest.h>

#if SLATE_HAVE_SDL

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/runtime.h"
#include "defs/lookup.h"
#include "input/pick.h"
#include "platform/sdl/speech_dispatcher.h"
#include "sdl_dummy_window.h"
#include "shell/course_speech.h"
#include "support/fake_voice.h"
#include "support/rig.h"
#include "text/codepage.h"
#include "windows/interpreter.h"

namespace slate::platform::sdl {
namespace {

using testing::FakeScreen;
using testing::FakeVoice;
using Calls = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// speech-dispatcher's library, faked: its calls written down, its service slow or away at will.

struct FakeService {
  std::mutex mutex;
  std::condition_variable changed;
  Calls calls;
  bool answers = true;    // open2 gives a connection
  bool starting = false;  // open2 waits until the service has started
};
FakeService* service = nullptr;
int connection_record = 0;  // its address is the connection

void Note(const std::string& call) {
  std::lock_guard lock(service->mutex);
  service->calls.push_back(call);
  service->changed.notify_all();
}

void* FakeOpen(const char* client, const char* connection, const char*, int mode, const void* address, int autospawn,
               char** error) {
  Note(std::string("open ") + client + " " + connection + " mode " + std::to_string(mode) + " autospawn " +
       std::to_string(autospawn) + (address ? " address" : ""));
  std::unique_lock lock(service->mutex);
  service->changed.wait(lock, [] { return !service->starting; });
  if (service->answers) return &connection_record;
  *error = strdup("no socket\nat /run/speechd.sock");
  return nullptr;
}
int FakeSay(void*, int priority, const char* text) {
  Note("say " + std::to_string(priority) + " " + text);
  return 1;
}
int FakeCancel(void*) {
  Note("cancel");
  return 0;
}
int FakeSetLanguage(void*, const char* language) {
  Note(std::string("language ") + language);
  return 0;
}
void FakeClose(void*) { Note("close"); }

// A voice over the fake library, which serves `s` for as long as the fixture lives.
struct FakeLibrary {
  FakeLibrary() { service = &s; }
  ~FakeLibrary() { service = nullptr; }
  static SpeechDispatcher::Loader Loader() {
    return [] { return SpeechLibrary{FakeOpen, FakeSay, FakeCancel, FakeSetLanguage, FakeClose}; };
  }
  // The calls once there are `count` of them (or after a while, for the failure to show).
  Calls CallsOnce(std::size_t count) {
    std::unique_lock lock(s.mutex);
    s.changed.wait_for(lock, std::chrono::seconds(5), [&] { return s.calls.size() >= count; });
    return s.calls;
  }
  void Start() {
    std::lock_guard lock(s.mutex);
    s.starting = false;
    s.changed.notify_all();
  }
  FakeService s;
};

const Utterance kHello = {{"שלום", "he"}, {"HELLO", "en"}};

TEST(SdlSpeechTest, HandsEachRunOnInItsLanguageAfterCuttingOffTheReadingBefore) {
  FakeLibrary library;
  {
    SpeechDispatcher voice(FakeLibrary::Loader(), [] {});
    voice.Say(kHello);
    EXPECT_EQ(library.CallsOnce(6), (Calls{"open slate main mode 0 autospawn 1", "cancel", "language he", "say 2 שלום",
                                           "language en", "say 2 HELLO"}));
    voice.Hush();
    EXPECT_EQ(library.CallsOnce(7).back(), "cancel");
    EXPECT_FALSE(voice.Problem());
  }
  const Calls calls = library.CallsOnce(9);
  EXPECT_EQ(Calls(calls.begin() + 7, calls.end()), (Calls{"cancel", "close"})) << "the end silences and closes";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "open slate main mode 0 autospawn 1"), 1);
}

// The service may take seconds to start: the player's requests return at once, and what is read
// once it has started is the newest of them only.
TEST(SdlSpeechTest, NeverWaitsForAServiceThatIsSlowToStartAndReadsOnlyTheNewest) {
  FakeLibrary library;
  library.s.starting = true;
  SpeechDispatcher voice(FakeLibrary::Loader(), [] {});
  voice.Prepare();
  voice.Say({{"FIRST", "en"}});
  voice.Say({{"SECOND", "en"}});
  voice.Say({{"NEWEST", "en"}});
  EXPECT_EQ(library.CallsOnce(1), (Calls{"open slate main mode 0 autospawn 1"}));
  library.Start();
  EXPECT_EQ(library.CallsOnce(4), (Calls{"open slate main mode 0 autospawn 1", "cancel", "language en", "say 2 NEWEST"}));
}

TEST(SdlSpeechTest, AServiceThatDoesNotAnswerIsTheVoicesProblemToldFromItsThread) {
  FakeLibrary library;
  library.s.answers = false;
  std::atomic<int> lost = 0;
  SpeechDispatcher voice(FakeLibrary::Loader(), [&lost] { ++lost; });
  voice.Say(kHello);
  library.CallsOnce(1);
  for (int i = 0; i < 500 && !voice.Problem(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const std::optional<VoiceProblem> problem = voice.Problem();
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->notice, "cannot read aloud: speech-dispatcher does not answer");
  EXPECT_EQ(problem->line, "cannot read aloud: speech-dispatcher does not answer (no socket at /run/speechd.sock)")
      << "the library's words, on one line";
  EXPECT_EQ(lost, 1);
  voice.Say(kHello);
  voice.Prepare();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(library.CallsOnce(1).size(), 1U) << "nothing more is tried";
}

TEST(SdlSpeechTest, AMachineWithoutTheLibraryHasNoVoice) {
  EXPECT_FALSE(LoadSpeechLibrary("libslate-no-such-speech.so.0"));
  EXPECT_FALSE(LoadSpeechLibrary("libm.so.6")) << "a library without speech-dispatcher's functions";
  SpeechDispatcher voice([] { return LoadSpeechLibrary("libslate-no-such-speech.so.0"); }, [] {});
  EXPECT_FALSE(voice.Problem()) << "nothing is known before speech is asked for";
  voice.Say(kHello);
  voice.Hush();
  const std::optional<VoiceProblem> problem = voice.Problem();
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->notice, "cannot read aloud: speech-dispatcher is not installed");
  EXPECT_EQ(problem->line, "cannot read aloud: speech-dispatcher is not installed (no libspeechd.so.2)");
}

TEST(SdlSpeechTest, TheInstalledLibraryHasEveryFunctionTheVoiceCalls) {
  if (!LoadSpeechLibrary(kSpeechLibraryFile)) GTEST_SKIP() << kSpeechLibraryFile << " is not installed here";
  SUCCEED();
}

// ---------------------------------------------------------------------------------------------
// The window

TEST(SdlSpeechTest, F2ReadsTheScreenAndIsNoKeyOfTheLesson) {
  DummyWindow w;
  ASSERT_TRUE(w.plat);
  auto [voice, log] = FakeVoice::Make();
  w.plat->UseVoice(std::move(voice));
  FakeScreen screen;
  screen.whole = kHello;
  w.plat->ReadAloudFrom(&screen);
  w.Read();
  EXPECT_EQ(log->asked, Calls{}) << "nothing is read unasked";
  w.PushKey(SDLK_F2);
  w.Read();
  EXPECT_EQ(log->asked, (Calls{"say he שלום | en HELLO"}));
  EXPECT_TRUE(w.Keys().empty()) << "the lesson never sees F2";
  screen.news = {{"NEXT", "en"}};
  w.Read();
  EXPECT_EQ(log->asked.back(), "hush") << "a new window cuts the reading off";
  w.plat->ReadAloudFrom(nullptr);
}

TEST(SdlSpeechTest, AWindowThatSpeaksReadsEachNewWindowWhenItComesToRest) {
  WindowOptions options;
  options.speak = true;
  DummyWindow w(options);
  ASSERT_TRUE(w.plat);
  auto [voice, log] = FakeVoice::Make();
  w.plat->UseVoice(std::move(voice));
  FakeScreen screen;
  w.plat->ReadAloudFrom(&screen);
  screen.news = kHello;
  w.Read();
  w.Read();
  EXPECT_EQ(log->asked, (Calls{"prepare", "say he שלום | en HELLO"}));
  w.plat->ReadAloudFrom(nullptr);
}

// The window's own voice, on a machine without speech-dispatcher.
TEST(SdlSpeechTest, WithoutSpeechDispatcherF2ShowsANoticeEachTimeAndOneLineOnStandardError) {
  DummyWindow w;
  ASSERT_TRUE(w.plat);
  w.plat->UseVoice(std::make_unique<SpeechDispatcher>([] { return LoadSpeechLibrary("libslate-no-such-speech.so.0"); },
                                                      [] {}));
  FakeScreen screen;
  w.plat->ReadAloudFrom(&screen);
  const std::string notice = "cannot read aloud: speech-dispatcher is not installed";
  ::testing::internal::CaptureStderr();
  w.PushKey(SDLK_F2);
  w.Read();
  EXPECT_EQ(w.plat->Notice(), notice);
  w.PushKey(SDLK_F2);
  w.Read();
  EXPECT_EQ(w.plat->Notice(), notice);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "slate: " + notice + " (no libspeechd.so.2)\n");
  w.plat->ReadAloudFrom(nullptr);
}

// ---------------------------------------------------------------------------------------------
// A lesson's window, its words from the shell

std::string CodePage(std::string_view utf8) { return text::ToCodePage(text::DecodeUtf8(utf8).text).bytes; }

// ASK: a Hebrew title, an English question, YES inside its box at (34,26)-(55,34) on the screen.
const std::string kAskCourse =
    "#FRA=1,10,10,300,190,1,2\n"
    "#WIN=0,ASK,1\n"
    "(#BAR=1,3,1," + CodePage("הלאש") + "\n"
    "(WHICH IS RIGHT?\n"
    "(    YES\n"
    "#ICO=1,24,16,45,24,100,C,Y\n"
    "#END\n";

TEST(SdlSpeechTest, ALessonsWindowIsReadAsItComesAndOnF2WithItsChoices) {
  testing::TempDir course;
  WindowOptions options;
  options.speak = true;
  std::string error;
  options.script = *platform::ParseScript("wait 40\nclick 44 30\n", &error);
  DummyWindow w(options);
  ASSERT_TRUE(w.plat);
  auto [voice, log] = FakeVoice::Make();
  w.plat->UseVoice(std::move(voice));
  CourseDir dir(course.Path());
  Runtime rt(*w.plat, dir, w.trace);
  testing::LoadCourse(rt, kAskCourse, "");
  {
    shell::CourseSpeech speech(rt);
    w.PushKey(SDLK_F2);  // taken at the first rest of the wait below
    const std::int16_t ask = windows::RunWindow(rt, defs::LookupWindow(rt, "ASK", 1));
    input::WaitForPick(rt, ask, input::ButtonSet{});
  }
  EXPECT_EQ(log->asked, (Calls{"prepare", "say he שאלה | en WHICH IS RIGHT? | en YES",
                               "say he שאלה | en WHICH IS RIGHT? | en YES | en YES", "hush"}));
}

}  // namespace
}  // namespace slate::platform::sdl

#endif
