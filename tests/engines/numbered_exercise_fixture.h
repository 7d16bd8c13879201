// A small numbered-exercise course with the prefix Q1, shared by the exercise's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engines/numbered_exercise.h"
#include "platform/files/exit.h"
#include "support/rig.h"

namespace slate::engines::numbered_fixture {

// Answer k of the question (slot 2) lies 20 pixels below answer k - 1.
inline std::string Answer(int k) { return "click 40 " + std::to_string(57 + 20 * (k - 1)) + "\n"; }
// Hot spots of the waiting windows in slot 5: H ends the wait, K does not.
inline constexpr const char* kPickH = "click 200 57\n";
inline constexpr const char* kPickK = "click 200 77\n";
inline constexpr const char* kSidePick = "click 185 120\n";  // the title window's hot spot, slot 7
inline constexpr const char* kCheck = "click 110 18\n";     // toolbar button 3

inline constexpr std::string_view kShared =
    "#WIN=0,SHARED,1\n#END\n"
    "#WIN=0,Y3.20,5\n#END\n#WIN=0,Y3.21,5\n#END\n#WIN=0,Y3.22,5\n#END\n"
    "#WIN=0,Y3.23,5\n#END\n#WIN=0,Y3.24,5\n#END\n#WIN=0,EXIT,5\n#END\n";

// Suffixes of the plain feedback windows the fixture defines, all in slot 5.
inline constexpr std::string_view kFeedback[] = {
    "F3.1",  "F3.2",  "F3.3",  "F3.7",  "F3.8",  "F3.9",  "F3.10", "F3.11", "F3.12", "F3.DABEL",
    "F3.5Y", "F3.5Y2", "F3.5", "F3.6",  "F3.40", "F3.41", "F3.42", "F3.43", "F3.44", "F3.45",
    "F3.54", "F3.55", "F3.56", "F3.57", "F3.58", "F3.59", "F3.50", "F3.51", "F3.52", "F3.53",
    "F3.22", "F3.23", "F3.24", "F3.25", "F3.26", "F3.27", "F3.28", "F3.29", "F3.30", "F3.31",
    "DUMMY", "Y3.1",  "Y3.2",  "Y3.3",  "Y3.4",  "Y3.5",  "Y3.6",  "Y3.7",  "Y3.15", "Y31",
    "Y33",   "Y35",   "Y3.13", "Y3.8",  "Y3.9",  "Y3.10", "Y3.16", "Y3.17", "Y3.18", "Y3.11",
    "Y3.12", "ND4",   "KR"};
// Feedback windows that wait for H.
inline constexpr std::string_view kWaiting[] = {"F3.4", "F3.46", "F3.20", "F3.21", "F3.33"};

// A numbered exercise with the prefix Q1. `answers` holds a mark letter and a key for each
// answer; `extra` comes first, so its windows take the place of the fixture's own.
// `question_lines` are body lines of the question window.
inline std::string NumberedLesson(const std::vector<std::string>& answers, std::string_view extra = "",
                           std::string_view question_lines = "") {
  std::string text =
      "#FRA=2,10,40,150,190,1,3\n"
      "#FRA=5,170,40,310,100,1,3\n"
      "#FRA=7,170,110,310,190,1,3\n"
      "#FRA=9,0,192,100,199,1,0\n"
      // The lesson's first window is looked up last, so it must not be one of the extras.
      "#WIN=0,Q1FIRST,9\n#END\n";
  text += extra;
  text += "#WIN=0,Q1TIT3,7\n#ICO=1,2,2,30,20,0,D,W\n#END\n";
  text += "#WIN=0,Q10.3,2\n";
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const int y = 10 + 20 * static_cast<int>(i);
    text += "#ICO=" + std::to_string(i + 1) + ",10," + std::to_string(y) + ",60," +
            std::to_string(y + 15) + ",0," + answers[i].substr(0, 1) + "," + answers[i].substr(1, 1) + "\n";
  }
  text += question_lines;
  text += "#END\n";
  for (std::string_view suffix : kFeedback) text += "#WIN=0,Q1" + std::string(suffix) + ",5\n#END\n";
  for (std::string_view suffix : kWaiting) {
    text += "#WIN=0,Q1" + std::string(suffix) + ",5\n#ICO=1,10,10,60,25,0,D,H\n#ICO=2,10,30,60,45,0,D,K\n#END\n";
  }
  return text;
}

inline std::int16_t Find(testing::Rig& rig, std::string_view name) {
  const std::int16_t index = rig.IndexOf(name);
  if (index == 0) ADD_FAILURE() << "no window " << name;
  return index;
}

inline void MarkRead(testing::Rig& rig) {
  for (const char* name : {"Q1ND4", "Q1KR"}) rig.rt.defs.windows[static_cast<std::size_t>(Find(rig, name))].Shown = 1;
}

// The windows drawn after the title and the question.
inline std::vector<std::string> TurnWindows(const testing::Rig& rig) {
  std::vector<std::string> names = rig.WindowNames();
  std::erase_if(names, [](const std::string& name) { return name == "Q1TIT3" || name == "Q10.3"; });
  return names;
}

// Runs the exercise; true when it was still waiting for input when the script ran out.
inline bool RunsOutOfInput(testing::Rig& rig) {
  try {
    RunNumberedExercise(rig.rt, "Q1");
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.status, 3);
    return true;
  }
  return false;
}

using Names = std::vector<std::string>;

}  // namespace slate::engines::numbered_fixture
