// The player in a real X window: started under Xvfb on a fixture course, its window photographed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gfx/packed.h"
#include "platform/files/png.h"
#include "support/rig.h"

namespace slate::platform {
namespace {

// The full path of a program on PATH, or empty.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = dir + "/" + name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// Starts a program with `env` added to the environment and its output in `log`; its process id.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log,
            int keep_fd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    for (int fd = 3; fd < 256; ++fd) {
      if (fd != keep_fd) close(fd);
    }
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// Waits up to `seconds` for a process; its exit status, or nothing when it is still running.
std::optional<int> WaitFor(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (!WaitFor(pid, 5)) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

// An X window dump: the image part of an XWD file, as 0xRRGGBB pixels.
struct Xwd {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// Reads a dump of a TrueColor screen (xwd's ZPixmap format); nothing when it is not one.
std::optional<Xwd> ReadXwd(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t offset) -> std::uint32_t {  // header fields: most significant first
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return v;
  };
  if (bytes.size() < 100) return std::nullopt;
  const std::uint32_t header_size = u32(0), format = u32(8), width = u32(16), height = u32(20);
  const std::uint32_t byte_order = u32(28), bits_per_pixel = u32(44), bytes_per_line = u32(48);
  const std::uint32_t masks[3] = {u32(56), u32(60), u32(64)};
  const std::uint32_t colours = u32(76);
  if (format != 2 || (bits_per_pixel != 32 && bits_per_pixel != 24) || width > 8192 || height > 8192) return std::nullopt;
  const std::size_t data = static_cast<std::size_t>(header_size) + static_cast<std::size_t>(colours) * 12;
  if (bytes.size() < data + static_cast<std::size_t>(bytes_per_line) * height) return std::nullopt;
  Xwd image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgb.resize(static_cast<std::size_t>(width) * height);
  const std::size_t pixel_bytes = bits_per_pixel / 8;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = data + static_cast<std::size_t>(y) * bytes_per_line + x * pixel_bytes;
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < pixel_bytes; ++i) {
        const auto b = static_cast<unsigned char>(bytes[at + i]);
        value |= byte_order == 0 ? static_cast<std::uint32_t>(b) << (8 * i) : 0;
        value = byte_order == 0 ? value : value << 8 | b;
      }
      std::uint32_t rgb = 0;
      for (std::uint32_t mask : masks) {
        int shift = 0;
        while (mask && !(mask >> shift & 1)) ++shift;
        rgb = rgb << 8 | ((value & mask) >> shift & 0xFF);
      }
      image.rgb[static_cast<std::size_t>(y) * width + x] = rgb;
    }
  }
  return image;
}

// The opening picture: a white frame around stripes of the three other colours, so that its
// top-left corner is the first white pixel on a black screen and its scale the frame's width.
int PictureValue(int x, int y) {
  if (x == 0 || y == 0 || x == kScreenWidth - 1 || y == kScreenHeight - 1) return 3;
  return (x / 10 + y / 10) % 3;
}

std::vector<std::uint8_t> PictureBytes() {
  std::vector<std::uint8_t> raw(16382, 0);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      raw[(y & 1) * 8192 + (y >> 1) * 80 + x / 4] |= static_cast<std::uint8_t>(PictureValue(x, y) << (6 - 2 * (x % 4)));
    }
  }
  return raw;
}

// Where the picture is in the dump and at what scale, when all its pixels are there.
bool PictureShown(const Xwd& shot, std::string* why) {
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (shot.At(x, y) != 0xFFFFFF) continue;
      int run = 0;
      while (x + run < shot.width && shot.At(x + run, y) == 0xFFFFFF) ++run;
      const int scale = run / kScreenWidth;
      if (scale < 1 || run % kScreenWidth != 0 || x + run > shot.width || y + kScreenHeight * scale > shot.height) {
        *why = "a white run of " + std::to_string(run) + " at " + std::to_string(x) + "," + std::to_string(y);
        return false;
      }
      for (int sy = 0; sy < kScreenHeight; ++sy) {
        for (int sx = 0; sx < kScreenWidth; ++sx) {
          const std::uint32_t got = shot.At(x + sx * scale + scale / 2, y + sy * scale + scale / 2);
          if (got != PixelRgb(PictureValue(sx, sy), 0)) {
            *why = "screen pixel " + std::to_string(sx) + "," + std::to_string(sy) + " shows " + std::to_string(got);
            return false;
          }
        }
      }
      return true;
    }
  }
  *why = "no white pixel on the screen";
  return false;
}

TEST(SdlXvfbTest, WindowShowsTheOpeningPictureAndClosesWithStatusZero) {
  const std::string slate = SLATE_BINARY;
  const std::string xvfb = FindProgram("Xvfb");
  const std::string xwd = FindProgram("xwd");
  if (xvfb.empty() || xwd.empty()) GTEST_SKIP() << "needs Xvfb and xwd (scripts/install-deps.sh)";
  if (access(slate.c_str(), X_OK) != 0) GTEST_SKIP() << "no player at " << slate;

  testing::TempDir course;
  course.Write("QKOPEN.SCR", gfx::PackBytes(PictureBytes()));
  course.Write("5x5.fon", std::vector<std::uint8_t>(1792, 0));
  course.Write("QKEXP.DEF", "#WIN=0,CLOSE,1\r\n#END\r\n");
  const std::string dir = course.Path().string();

  // Xvfb chooses a free display and writes its number to the pipe.
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const pid_t server = Spawn({xvfb, "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0", "1024x768x24", "-br",
                              "-nolisten", "tcp"},
                             {}, dir + "/xvfb.log", pipe_fds[1]);
  close(pipe_fds[1]);
  std::string display;
  char c = 0;
  while (read(pipe_fds[0], &c, 1) == 1 && c != '\n') display += c;
  close(pipe_fds[0]);
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";

  const std::string display_env = "DISPLAY=:" + display;
  const pid_t player = Spawn({slate, "--dir", dir, "--scale", "2", "--trace", dir + "/trace.txt"},
                             {display_env, "SDL_AUDIODRIVER=dummy"}, dir + "/slate.log");
  bool shown = false;
  std::string why;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!shown && std::chrono::steady_clock::now() < give_up) {
    const pid_t dump = Spawn({xwd, "-root", "-silent", "-out", dir + "/shot.xwd"}, {display_env}, dir + "/xwd.log");
    if (WaitFor(dump, 10) == 0) {
      if (auto shot = ReadXwd(dir + "/shot.xwd")) {
        shown = PictureShown(*shot, &why);
      } else {
        why = "xwd wrote no screen dump this test can read";
      }
    }
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(shown) << why << "\nplayer said: " << testing::ReadText(dir + "/slate.log") << "\nXvfb said: " << testing::ReadText(dir + "/xvfb.log");

  // The desktop ties the window to the program's entry and icon by its class.
  const std::string xwininfo = FindProgram("xwininfo");
  if (!xwininfo.empty()) {
    const pid_t tree = Spawn({xwininfo, "-root", "-tree"}, {display_env}, dir + "/tree.txt");
    EXPECT_EQ(WaitFor(tree, 10), 0);
    const std::string app_class = std::string("(\"") + SLATE_APP_ID + "\" \"" + SLATE_APP_ID + "\")";
    EXPECT_NE(testing::ReadText(dir + "/tree.txt").find(app_class), std::string::npos) << testing::ReadText(dir + "/tree.txt");
  }

  // The window manager's close and the desktop's end both come as a request to quit; a signal
  // does the same, and the player ends as after a close: status 0 and the exit trace line.
  kill(player, SIGTERM);
  const std::optional<int> status = WaitFor(player, 10);
  if (!status) Stop(player);
  Stop(server);
  EXPECT_EQ(status, 0);
  std::ifstream trace(dir + "/trace.txt");
  std::stringstream lines;
  lines << trace.rdbuf();
  EXPECT_NE(lines.str().find("exit 0\n"), std::string::npos) << lines.str();
}

}  // namespace
}  // namespace slate::platform
