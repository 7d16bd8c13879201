// Playing an input script: events one a call, waits measured from the call that reaches them.
#include "platform/machine/script_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace slate::platform {
namespace {

Script Parse(const std::string& text) {
  std::string error;
  const auto events = ParseScript(text, &error);
  EXPECT_TRUE(events.has_value()) << error;
  return events ? std::move(*events) : Script{};
}

TEST(ScriptPlayerTest, HandsOutEventsOneACallInOrder) {
  ScriptPlayer player(Parse("move 1 2\nshot a.png\nkey ENTER\n"));
  EXPECT_EQ(player.Left(), 3u);
  const ScriptEvent::Kind kinds[] = {ScriptEvent::Kind::kMove, ScriptEvent::Kind::kShot, ScriptEvent::Kind::kKey};
  for (ScriptEvent::Kind kind : kinds) {
    const auto event = player.Next(0);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->kind, kind);
  }
  EXPECT_TRUE(player.Done());
  EXPECT_FALSE(player.Next(0).has_value());
}

TEST(ScriptPlayerTest, AWaitStartsWhenReachedAndHoldsTheNextEventUntilItIsOver) {
  ScriptPlayer player(Parse("wait 30\nclick 5 5\n"));
  EXPECT_FALSE(player.WaitEndsMs().has_value());
  // Reached at time 100: the click is due at 130, and the wait line counts as left until then.
  EXPECT_FALSE(player.Next(100).has_value());
  EXPECT_EQ(player.WaitEndsMs(), 130u);
  EXPECT_EQ(player.Left(), 2u);
  EXPECT_FALSE(player.Next(129).has_value());
  const auto click = player.Next(130);
  ASSERT_TRUE(click.has_value());
  EXPECT_EQ(click->kind, ScriptEvent::Kind::kClick);
  EXPECT_FALSE(player.WaitEndsMs().has_value());
  EXPECT_TRUE(player.Done());
}

TEST(ScriptPlayerTest, WaitsOfNoTimeAndWaitsInARowPassAtOnceWhenDue) {
  ScriptPlayer player(Parse("wait 0\nwait 0\nmove 1 1\nwait 5\nwait 5\nmove 2 2\n"));
  EXPECT_EQ(player.Next(7)->x, 1);
  // The second wait starts only once the first is over.
  EXPECT_FALSE(player.Next(10).has_value());
  EXPECT_FALSE(player.Next(15).has_value());
  EXPECT_EQ(player.WaitEndsMs(), 20u);
  EXPECT_EQ(player.Next(20)->x, 2);
}

TEST(ScriptPlayerTest, AppendedLinesComeAfterTheOnesLeft) {
  ScriptPlayer player(Parse("move 1 1\n"));
  player.Append(Parse("move 2 2\n"));
  EXPECT_EQ(player.Next(0)->x, 1);
  EXPECT_EQ(player.Next(0)->x, 2);
  EXPECT_TRUE(player.Done());
}

}  // namespace
}  // namespace slate::platform
