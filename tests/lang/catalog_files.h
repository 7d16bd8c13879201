// Message catalogs for the tests: a .po text compiled by msgfmt, and the bytes read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/rig.h"

namespace slate::testing {

// The bytes of a file, empty when it cannot be read.
inline std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs a shell command; true when it ended with status 0.
inline bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// Compiles `po` (the text of a .po file) into `dir`/NAME.mo with msgfmt and its `options`.
inline std::filesystem::path CompileCatalog(const TempDir& dir, const std::string& name, const std::string& po,
                                            const std::string& options = "") {
  dir.Write(name + ".po", po);
  const std::filesystem::path mo = dir.Path() / (name + ".mo");
  EXPECT_TRUE(Shell(std::string("'") + SLATE_MSGFMT + "' --check-format --check-domain " + options + " -o '" + mo.string() + "' '" +
                    (dir.Path() / (name + ".po")).string() + "'"))
      << po;
  return mo;
}

// A .po text with a header giving the plural rule, followed by `entries`.
inline std::string PoText(const std::string& plural_forms, const std::string& entries) {
  return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Plural-Forms: " + plural_forms +
         "\\n\"\n\n" + entries;
}

}  // namespace slate::testing
