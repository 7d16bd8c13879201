// Golden screens: a screen, or a PNG a run wrote, compared pixel for pixel with a reference
// picture tests/data/FOLDER/NAME.png, and golden texts compared byte for byte. A missing
// reference is written out and the test fails; a mismatch writes NAME-ACTUAL.png (or .EXT)
// beside the reference for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/files/png.h"

namespace slate::testing {

// The reference picture of a golden screen.
inline std::filesystem::path GoldenPath(const std::string& folder, const std::string& name) {
  return std::filesystem::path(SLATE_TEST_DATA) / folder / (name + ".png");
}

// Compares `rgb` (a 320x200 screen) with the reference; `write` writes the screen as PNG to a path.
template <typename Write>
void ExpectPixelsMatch(const std::vector<std::uint32_t>& rgb, const std::string& folder, const std::string& name,
                       Write write) {
  namespace fs = std::filesystem;
  const fs::path reference = GoldenPath(folder, name);
  if (!fs::exists(reference)) {
    fs::create_directories(reference.parent_path());
    ASSERT_TRUE(write(reference)) << reference;
    FAIL() << "no reference picture: wrote " << reference << "; look at it before keeping it";
  }
  int width = 0, height = 0;
  std::vector<std::uint32_t> expected;
  std::string error;
  ASSERT_TRUE(platform::ReadPngRgb(reference.string(), &width, &height, &expected, &error)) << error;
  ASSERT_EQ(width, platform::kScreenWidth);
  ASSERT_EQ(height, platform::kScreenHeight);
  ASSERT_EQ(rgb.size(), expected.size());
  int mismatches = 0;
  std::string first;
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    if (rgb[i] == expected[i]) continue;
    if (mismatches++ == 0) first = std::to_string(i % platform::kScreenWidth) + "," + std::to_string(i / platform::kScreenWidth);
  }
  if (mismatches > 0) {
    const fs::path actual = reference.parent_path() / (name + "-ACTUAL.png");
    write(actual);
    FAIL() << mismatches << " pixels differ from " << reference << ", the first at " << first << "; wrote " << actual;
  }
}

// Compares the display memory with the reference.
inline void ExpectScreenMatches(std::span<const std::uint8_t, platform::kDisplayBytes> vram, int background,
                                const std::string& folder, const std::string& name) {
  std::vector<std::uint32_t> rgb;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) rgb.push_back(platform::PixelRgb(platform::DisplayPixel(vram, x, y), background));
  }
  ExpectPixelsMatch(rgb, folder, name, [&](const std::filesystem::path& to) {
    return platform::WriteScreenPng(to.string(), vram, background);
  });
}

// Compares a PNG that a run wrote with the reference.
inline void ExpectPngMatches(const std::filesystem::path& png, const std::string& folder, const std::string& name) {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  std::string error;
  ASSERT_TRUE(platform::ReadPngRgb(png.string(), &width, &height, &rgb, &error)) << png << ": " << error;
  ExpectPixelsMatch(rgb, folder, name, [&](const std::filesystem::path& to) {
    std::error_code ec;
    return std::filesystem::copy_file(png, to, std::filesystem::copy_options::overwrite_existing, ec);
  });
}

// Compares a text a run wrote with the reference tests/data/FOLDER/NAME.EXT, byte for byte: a
// missing reference is written out and the test fails; a mismatch writes NAME-ACTUAL.EXT beside it.
inline void ExpectTextMatches(const std::string& actual, const std::string& folder, const std::string& file) {
  namespace fs = std::filesystem;
  const fs::path golden = fs::path(SLATE_TEST_DATA) / folder / file;
  const fs::path mismatch = golden.parent_path() / (golden.stem().string() + "-ACTUAL" + golden.extension().string());
  if (!fs::exists(golden)) {
    fs::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << actual;
    FAIL() << "no reference text: wrote " << golden << "; read it before keeping it";
  }
  std::ifstream in(golden, std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (actual != expected) {
    std::ofstream(mismatch, std::ios::binary) << actual;
    FAIL() << "the text differs from " << golden << "; see " << mismatch;
  }
  fs::remove(mismatch);
}

}  // namespace slate::testing
