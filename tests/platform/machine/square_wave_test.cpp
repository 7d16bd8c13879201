// The speaker's square wave: frequency, glide, silence and muting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/machine/square_wave.h"

namespace slate::platform {
namespace {

constexpr int kRate = 48000;

// The buffer starts at 1234, not 0, so samples that Fill leaves unwritten cannot pass for silence.
// The wave is taken by reference and carries on from one call to the next.
std::vector<std::int16_t> Take(SquareWave& wave, int samples) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(samples), 1234);
  wave.Fill(out);
  return out;
}

// Rising edges (negative to positive) in a stretch of samples: whole periods.
int RisingEdges(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int n = 0;
  // The default end is cut to the size, and the start is at least 1 because each sample is
  // compared with the one before. An edge exactly at `from` counts, so neighbouring stretches
  // share none. Zero samples make no edge.
  to = std::min(to, s.size());
  for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) n += s[i - 1] < 0 && s[i] > 0;
  return n;
}

TEST(SquareWaveTest, SquareWaveHasTheRequestedFrequencyAtAModerateLevel) {
  // At 48000 samples a second, 1000 Hz has a period of 48 samples, but 1675 Hz has about 28.66, so
  // rounding the period to whole samples would miss the count by far more than 1.
  for (int hz : {250, 1000, 1675, 4000}) {
    SquareWave wave(kRate);
    wave.Start(hz);
    const auto s = Take(wave, kRate);  // one second
    EXPECT_NEAR(RisingEdges(s), hz, 1) << hz;
    for (std::int16_t v : s) ASSERT_EQ(std::abs(v), SquareWave::kAmplitude);
  }
  EXPECT_LT(SquareWave::kAmplitude, 32767 / 4);
}

TEST(SquareWaveTest, StopMutedAndUnplayableFrequenciesAreSilence) {
  SquareWave wave(kRate);
  for (int s : Take(wave, 100)) EXPECT_EQ(s, 0) << "nothing started";
  wave.Start(1000);
  wave.Stop();
  for (int s : Take(wave, 100)) EXPECT_EQ(s, 0) << "stopped";
  // Half the sample rate, 24000 Hz, is already refused.
  for (int hz : {0, -5, kRate / 2, 100000}) {
    wave.Start(hz);
    for (int s : Take(wave, 100)) EXPECT_EQ(s, 0) << hz;
  }
  wave.Start(1000);
  wave.SetMuted(true);
  // Muting silences the samples but not the tone: Sounding stays true, and 4800 samples, a tenth
  // of a second, then give about 100 edges.
  EXPECT_TRUE(wave.Sounding());
  for (int s : Take(wave, 480)) EXPECT_EQ(s, 0) << "muted";
  wave.SetMuted(false);
  EXPECT_NEAR(RisingEdges(Take(wave, 4800)), 100, 1) << "the tone goes on when unmuted";
}

TEST(SquareWaveTest, GlideRisesOverItsDurationAndThenHoldsTheLastFrequency) {
  SquareWave wave(kRate);
  wave.Glide(1000, 3000, 100);  // 100 ms = 4800 samples
  const auto s = Take(wave, 4800 + kRate);
  // An even rise covers 1000 to 1200 Hz in the first tenth, about 11 edges, and 2800 to 3000 Hz in
  // the last, about 29, hence the tolerance of 2.
  const int first = RisingEdges(s, 0, 480);       // 10 ms near 1000 Hz
  const int last = RisingEdges(s, 4320, 4800);    // 10 ms near 3000 Hz
  EXPECT_NEAR(first, 10, 2);
  EXPECT_NEAR(last, 30, 2);
  EXPECT_NEAR(RisingEdges(s, 4800), 3000, 2) << "held at the last frequency";
  // The whole glide holds the mean of the two frequencies.
  EXPECT_NEAR(RisingEdges(s, 0, 4800), 200, 3);
}

TEST(SquareWaveTest, GlideOfNoDurationJumpsToTheLastFrequency) {
  SquareWave wave(kRate);
  wave.Glide(500, 2000, 0);
  EXPECT_NEAR(RisingEdges(Take(wave, kRate)), 2000, 1);
}

}  // namespace
}  // namespace slate::platform
