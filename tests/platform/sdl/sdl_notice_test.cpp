// The window's notices and what the learner changes of it: a notice drawn by the shell lies over
// the presented frame, read back from the window, while the display memory, F12's picture and
// the trace stay the lesson's own; Ctrl+M, Alt+Enter and the window's size are what a next run
// opens with, as two runs with a state folder of their own show.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "lang/words.h"
#include "platform/files/png.h"
#include "sdl_dummy_window.h"
#include "shell/notice.h"
#include "shell/remembered.h"
#include "support/display_pixels.h"
#include "support/golden.h"
#include "support/rig.h"

namespace slate::platform::sdl {
namespace {

namespace fs = std::filesystem;

// A window at scale 1, so that a window pixel is a screen pixel, whose notices the shell draws.
WindowOptions NoticeOptions() {
  WindowOptions options;
  options.scale = 1;
  options.draw_notice = shell::DrawNotice;
  return options;
}

// A lesson's screen: bands of the four colours.
void PaintBands(std::span<std::uint8_t, kDisplayBytes> vram) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) testing::SetDisplayPixel(vram, x, y, (x / 40 + y / 25) % 4);
  }
}

// The presented frame, read back from the window surface.
std::vector<std::uint32_t> PresentedRgb(DummyWindow& w) {
  std::vector<std::uint32_t> rgb;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) rgb.push_back(w.SurfaceRgb(x, y));
  }
  return rgb;
}

void ExpectPresentedFrame(DummyWindow& w, const std::string& golden) {
  const std::vector<std::uint32_t> rgb = PresentedRgb(w);
  testing::ExpectPixelsMatch(rgb, "screens", golden, [&](const fs::path& to) {
    const PngBytes png = EncodePngRgb(kScreenWidth, kScreenHeight, rgb);
    if (!png.ok()) return false;
    std::ofstream out(to, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.bytes.data()), static_cast<std::streamsize>(png.bytes.size()));
    return static_cast<bool>(out);
  });
}

TEST(SdlNoticeTest, ANoticeLiesOverThePresentedFrameAndNeverInTheDisplayMemory) {
  for (const auto& [language, golden] : {std::pair{lang::Language::kEnglish, "notice-english"},
                                         std::pair{lang::Language::kHebrew, "notice-hebrew"}}) {
    lang::UseLanguage(language);
    DummyWindow w(NoticeOptions());
    ASSERT_TRUE(w.plat);
    PaintBands(w.plat->DisplayMemory());
    const std::vector<std::uint8_t> lesson(w.plat->DisplayMemory().begin(), w.plat->DisplayMemory().end());
    // The words of a failed F12, as the window says them.
    w.plat->ShowNotice(lang::Tr("cannot save the screen in %s: %s", "/home/dana/Pictures", "No space left on device"));
    w.plat->Present();
    lang::UseLanguage(lang::Language::kEnglish);
    ExpectPresentedFrame(w, golden);
    EXPECT_TRUE(std::equal(lesson.begin(), lesson.end(), w.plat->DisplayMemory().begin()));
    // The top of the frame is the lesson's, the foot the notice's.
    EXPECT_EQ(w.SurfaceRgb(0, 0), PixelRgb(0, 0));
    const std::span<const std::uint8_t, kDisplayBytes> shown_lesson(lesson.data(), kDisplayBytes);
    EXPECT_NE(w.SurfaceRgb(2, kScreenHeight - 2), PixelRgb(DisplayPixel(shown_lesson, 2, kScreenHeight - 2), 0));
  }
}

TEST(SdlNoticeTest, FTwelveSavesTheLessonsScreenWithoutTheNotice) {
  const fs::path dir = fs::temp_directory_path() / ("slate-notice-f12-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  {
    DummyWindow w(NoticeOptions());
    ASSERT_TRUE(w.plat);
    PaintBands(w.plat->DisplayMemory());
    w.plat->ShowNotice("a notice over the lesson");
    w.plat->Present();
    w.PushKey(SDLK_F12);
    w.Read();
    EXPECT_EQ(w.plat->Notice().rfind("screen saved to ", 0), 0u) << w.plat->Notice();
  }
  fs::current_path(old);
  std::vector<fs::path> shots;
  for (const auto& entry : fs::directory_iterator(dir)) shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 1u);
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  ASSERT_TRUE(ReadPngRgb(shots[0].string(), &width, &height, &rgb));
  std::array<std::uint8_t, kDisplayBytes> bands{};
  PaintBands(bands);
  for (int y = kScreenHeight - 30; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; x += 7) {
      ASSERT_EQ(rgb[static_cast<std::size_t>(y * kScreenWidth + x)], PixelRgb(DisplayPixel(bands, x, y), 0))
          << x << "," << y;
    }
  }
  fs::remove_all(dir);
}

TEST(SdlNoticeTest, WithoutTheShellsDrawingANoticeIsSaidInTheTitleOnly) {
  DummyWindow w;  // no draw_notice
  ASSERT_TRUE(w.plat);
  PaintBands(w.plat->DisplayMemory());
  w.plat->ShowNotice("a notice");
  w.plat->Present();
  EXPECT_NE(w.Title().find("a notice"), std::string::npos);
  EXPECT_EQ(w.SurfaceRgb(0, 599), PixelRgb(DisplayPixel(w.plat->DisplayMemory(), 0, 199), 0)) << "scale 3: the last row";
}

TEST(SdlNoticeTest, TheWindowTellsWhatTheLearnerChangedOfIt) {
  DummyWindow w;
  ASSERT_TRUE(w.plat);
  EXPECT_FALSE(w.plat->LearnerChanges().mute.has_value());
  w.PushKey(SDLK_m, KMOD_LCTRL);
  w.PushKey(SDLK_RETURN, KMOD_LALT);
  w.Read();
  WindowChanges changes = w.plat->LearnerChanges();
  EXPECT_EQ(changes.mute, true);
  EXPECT_EQ(changes.fullscreen, true);
  EXPECT_FALSE(changes.scale.has_value()) << "a fullscreen window has no scale of its own";
  w.PushKey(SDLK_RETURN, KMOD_LALT);
  w.Read();
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.windowID = w.window_id;
  resized.window.event = SDL_WINDOWEVENT_RESIZED;
  resized.window.data1 = 1290;  // four times the screen and a little
  resized.window.data2 = 820;
  w.Push(resized);
  w.Read();
  changes = w.plat->LearnerChanges();
  EXPECT_EQ(changes.fullscreen, false);
  EXPECT_EQ(changes.scale, 4);
}

// Two runs with a state folder of their own: what the learner changed in the first is what the
// second opens with, over the settings the first began with.
TEST(SdlNoticeTest, MuteAndFullscreenAreRememberedAcrossTwoRuns) {
  testing::TempDir state;
  const auto path = shell::RememberedPath(state.Path().string(), "");
  ASSERT_TRUE(path.has_value());
  {
    shell::RememberedFile file{*path, shell::ReadRemembered(*path)};
    DummyWindow first;
    ASSERT_TRUE(first.plat);
    EXPECT_FALSE(first.plat->Muted());
    first.PushKey(SDLK_m, KMOD_LCTRL);
    first.PushKey(SDLK_RETURN, KMOD_LALT);
    first.Read();
    EXPECT_FALSE(shell::NoteChangedSettings(file, shell::ChangedSettings(first.plat->LearnerChanges())).has_value());
  }
  const shell::Remembered remembered = shell::ReadRemembered(*path);
  const shell::WindowSettings settings = shell::WithRemembered({}, remembered, {});
  WindowOptions options;
  options.mute = settings.mute.value_or(false);
  options.fullscreen = settings.fullscreen.value_or(false);
  DummyWindow second(options);
  ASSERT_TRUE(second.plat);
  EXPECT_TRUE(second.plat->Muted());
  EXPECT_TRUE((SDL_GetWindowFlags(second.plat->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
  // The second run changed nothing: the first run's changes stay remembered.
  EXPECT_FALSE(second.plat->LearnerChanges().mute.has_value());
}

}  // namespace
}  // namespace slate::platform::sdl
