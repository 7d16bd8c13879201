// A lesson whose path holds a matching and a numbered exercise, run by the slate program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/run_slate.h"

namespace slate::engines {
namespace {

constexpr const char* kShared =
    "#FRA=1,0,0,319,199,0,0\n"
    "#WIN=0,CLOSE,1\n#END\n"
    "#WIN=0,EXIT,1\n#END\n";

constexpr const char* kLesson =
    "#FRA=2,10,40,150,150,1,1\n"
    "#FRA=3,170,40,310,150,1,3\n"
    "#FRA=5,200,160,310,195,2,3\n"
    "#FRA=9,0,160,40,170,1,0\n"
    "#FRA=10,0,180,40,190,1,0\n"
    "#PAT=MATCH,M1,0.3,Q1\n"
    "#WIN=0,FIRST,5\n#END\n"
    "#WIN=0,CA1,6\n#END\n"
    "#WIN=0,M1MATCH,5\n#END\n"
    "#WIN=0,M1SOURCE,2\n#ICO=1,10,10,40,25,0,D,1\n#END\n"
    "#WIN=0,M1DEST,3\n#ICO=1,10,10,40,25,0,D,A\n#END\n"
    "#WIN=0,M1A1,5\n#END\n"
    "#WIN=0,M1EXIT,5\n#END\n"
    // The title shows both instruction windows, so the answers count at once.
    "#WIN=0,Q1TIT3,5\n #SHO=Q1ND4\n #SHO=Q1KR\n#END\n"
    "#WIN=0,Q1ND4,9\n#END\n"
    "#WIN=0,Q1KR,10\n#END\n"
    "#WIN=0,Q10.3,2\n#ICO=1,10,10,60,25,0,C,N\n#ICO=2,10,30,60,45,0,N,2\n#END\n"
    "#WIN=0,Q1F3.46,3\n#ICO=1,10,10,40,25,0,D,H\n#END\n";

TEST(ExerciseProgramTest, LessonPathRunsTheMatchingThenTheNumberedExercise) {
  testing::TempDir course;
  course.Write("QKEXP.DEF", kShared);
  course.Write("DEMO.DEF", kLesson);
  const std::string script =
      "key ENTER\nkey ENTER\n"          // past the opening and credit pictures
      "click 30 55\nclick 190 55\n"     // source 1 onto destination A
      "click 40 57\nclick 190 57\n";    // the none-of-these answer, then H in its window
  const testing::SlateRun run = testing::RunSlate(course, script, {}, {"DEMO"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Lines("entry"), (std::vector<std::string>{"entry 13 M1", "entry 4 Q1"}));
  EXPECT_EQ(run.Lines("window"),
            (std::vector<std::string>{"window M1MATCH", "window M1SOURCE", "window M1DEST",
                                      "window M1A1", "window M1EXIT", "window Q1TIT3",
                                      "window Q1ND4", "window Q1KR", "window Q10.3",
                                      "window Q1F3.46", "window EXIT", "window CLOSE"}));
}

}  // namespace
}  // namespace slate::engines
