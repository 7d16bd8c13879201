// Linked into every test program: the programs the tests start, and the player started inside
// them, speak English whatever the locale of the machine, as the expected texts are written.
// A test that wants another language sets it for its own run.
#include <cstdlib>
#include <initializer_list>

namespace {

const bool kEnglish = [] {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) ::unsetenv(name);
  return true;
}();

}  // namespace
