// The compact text of the learner's input: written, read back, and replayed as a script.
#include "record/input_log.h"

#include <gtest/gtest.h>

#include "platform/files/script.h"

namespace slate::record {
namespace {

using platform::ScriptEvent;

// A wait is no event of its own: it is added to the `after` of the next event, so "wait 1200" and
// "click 33 18" give one click with 1200. Waits in a row add up, and a wait after the last event
// is dropped.
std::vector<TakenInput> Events(const char* script_text) {
  std::string error;
  const std::optional<platform::Script> script = platform::ParseScript(script_text, &error);
  EXPECT_TRUE(script) << error;
  std::vector<TakenInput> events;
  std::uint64_t after = 0;
  for (const ScriptEvent& e : *script) {
    if (e.kind == ScriptEvent::Kind::kWait) {
      after += static_cast<std::uint64_t>(e.wait_ms);
      continue;
    }
    events.push_back({e, after});
    after = 0;
  }
  return events;
}

TEST(InputLogTest, WritesEveryKindOfInputAsOneTokenAfterItsWait) {
  std::string text;
  for (const TakenInput& in : Events("wait 1200\nclick 33 18\nwait 40\nkey ENTER\nmove 100 50\nwait 7\nrclick 5 5\nkey UP\n"))
    AppendInput(text, in);
  // A wait of zero is left out, as before m100,50. A key is written by its codes: ENTER is the
  // single 13, UP the pair 0,72.
  EXPECT_EQ(text, "1200c33,18 40k13 m100,50 7r5,5 k0,72");
}

TEST(InputLogTest, ReadsBackWhatItWrote) {
  const std::vector<TakenInput> events = Events("click 319 199\nwait 3\nkey H\nkey BACKTAB\nmove 0 0\n");
  std::string text;
  for (const TakenInput& in : events) AppendInput(text, in);
  const InputRead read = DecodeInput(text);
  ASSERT_TRUE(read.error.empty()) << read.error;
  ASSERT_EQ(read.events.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    // Compared as script text, one event at a time, so a failure points to the event that changed.
    EXPECT_EQ(platform::FormatScript(ReplayScript(std::span(&read.events[i], 1))),
              platform::FormatScript(ReplayScript(std::span(&events[i], 1))));
  }
}

TEST(InputLogTest, ReplaysAsAScriptWithItsWaits) {
  const InputRead read = DecodeInput("c10,20 500k27");
  ASSERT_TRUE(read.error.empty());
  EXPECT_EQ(platform::FormatScript(ReplayScript(read.events)), "click 10 20\nwait 500\nkey ESC\n");
}

TEST(InputLogTest, RefusesTokensThatAreNoInputAndKeepsTheEventsBefore) {
  // c320,0 and c0,200 lie one past the last column and row (319,199 is read above), and k256 is
  // one past a byte. "12" is a wait with no event, and a doubled or trailing space leaves an empty
  // token.
  for (const char* text : {"c10", "c320,0", "c0,200", "k256", "x1,1", "12", "c1,1  c2,2", "c1,1 ", "99999999999c1,1",
                           "k1,2,3", "c-1,0", "c1,1x"}) {
    const InputRead read = DecodeInput(text);
    EXPECT_FALSE(read.error.empty()) << text;
  }
  const InputRead read = DecodeInput("c1,1 k13 q");
  // Tokens are counted from 1, so q is the third.
  EXPECT_EQ(read.error, "token 3: a bad event");
  EXPECT_EQ(read.events.size(), 2u);
}

}  // namespace
}  // namespace slate::record
