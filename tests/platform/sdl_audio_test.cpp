// Channels and sounds on the mixer, with SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/sdl/sdl_audio.h"

using namespace platform;

namespace {

// Lets a test make sounds from samples it synthesises itself.
class MixerAudio : public SdlAudio {
 public:
  using SdlAudio::SdlAudio;
  std::shared_ptr<Sound> tone(double seconds, int rate, int channels, bool loops) {
    Pcm pcm;
    pcm.rate = rate;
    pcm.channels = channels;
    // The frame count truncates, so 0.1 s at 44100 Hz is 4410 frames; each frame repeats one
    // sample on every channel, a sine advancing 0.05 radians per frame at amplitude 8000.
    const size_t frames = static_cast<size_t>(seconds * rate);
    for (size_t i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c)
        pcm.samples.push_back(static_cast<int16_t>(8000 * std::sin(i * 0.05)));
    // The samples are moved into the sound together with the loop flag, so a test never needs a
    // sound file.
    return makeSound(std::move(pcm), loops);
  }
};

// Waits, within a generous bound, for the mixer to reach a state; the bound only stops a hang.
template <typename Condition>
bool eventually(Condition condition) {
  // At most 300 checks 10 ms apart, about three seconds; the condition is checked once more after
  // the loop, so the result is the state at the end of the wait.
  for (int i = 0; i < 300 && !condition(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return condition();
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // never "disk": it would write a file here
    // true asks the constructor to open a device; the fixture builds a fresh mixer for every test.
    audio_ = std::make_unique<MixerAudio>(true);
    ASSERT_TRUE(audio_->deviceOpen());
  }
  std::unique_ptr<MixerAudio> audio_;
};

}  // namespace

TEST_F(SdlAudioTest, ChannelsAreNewIndicesBeyondTheMixersDefaultCount) {
  // Channels come out as 0, 1, 2 and on in allocation order; playing on channel 11 shows the mixer
  // has room for all twelve.
  for (Channel expected = 0; expected < 12; ++expected) EXPECT_EQ(audio_->allocChannel(), expected);
  auto sound = audio_->tone(1.0, 44100, 2, false);
  audio_->playSound(sound, 11);
  EXPECT_TRUE(audio_->isPlaying(11, *sound));
  EXPECT_FALSE(audio_->isPlaying(10));
}

TEST_F(SdlAudioTest, VolumeMapsOntoTheMixerScaleAndStaysAcrossPlays) {
  const Channel channel = audio_->allocChannel();
  EXPECT_EQ(audio_->mixerVolume(channel), 128) << "a new channel plays at full volume";
  struct Case {
    float volume;
    int mixer;
  } cases[] = {{0.0f, 0},   {0.07f, 9},  {0.15f, 19}, {0.3f, 38},
               {1.0f, 128}, {1.5f, 128}, {-1.0f, 0}};
  for (const Case& c : cases) {
    audio_->setChannelVolume(channel, c.volume);
    EXPECT_EQ(audio_->mixerVolume(channel), c.mixer) << c.volume;
  }
  audio_->setChannelVolume(channel, 0.3f);
  audio_->playSound(audio_->tone(0.5, 44100, 2, false), channel);
  // Starting a sound on the channel leaves the volume set before it in place.
  EXPECT_EQ(audio_->mixerVolume(channel), 38);
}

TEST_F(SdlAudioTest, AFreshLoopPlaysOnAfterItsLengthAndAfterTheGameLetsGo) {
  const Channel held = audio_->allocChannel();
  auto once = audio_->tone(0.05, 44100, 2, false);
  Channel loop;
  {
    auto music = audio_->tone(0.05, 22050, 1, true);  // also needs converting to the device
    // playSoundFresh takes the next channel after held and returns it; the test's only pointer to
    // the sound goes away when this block ends.
    loop = audio_->playSoundFresh(music);
  }
  EXPECT_EQ(loop, held + 1);
  audio_->playSound(once, held);
  // 0.05 s of sound ends well within the wait, while the looping sound of the same length must
  // still be playing afterwards.
  ASSERT_TRUE(eventually([&] { return !audio_->isPlaying(held); })) << "a sound played once ends";
  EXPECT_TRUE(audio_->isPlaying(loop)) << "the loop outlives its length and its last holder";
}

TEST_F(SdlAudioTest, PlayingOnAChannelReplacesOrRestartsWhatItPlays) {
  const Channel channel = audio_->allocChannel();
  auto first = audio_->tone(2.0, 44100, 2, false);
  auto second = audio_->tone(2.0, 44100, 2, false);
  auto blip = audio_->tone(0.02, 44100, 2, false);
  audio_->playSound(first, channel);
  // The second play replaces the first at once instead of waiting for it to end.
  audio_->playSound(second, channel);
  EXPECT_TRUE(audio_->isPlaying(channel, *second));
  EXPECT_FALSE(audio_->isPlaying(channel, *first));
  audio_->playSound(blip, channel);
  ASSERT_TRUE(eventually([&] { return !audio_->isPlaying(channel); }));
  // The channel has gone idle, so this play starts the same sound again.
  audio_->playSound(blip, channel);
  EXPECT_TRUE(audio_->isPlaying(channel, *blip))
      << "a finished sound starts again from its beginning";
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // getenv's result is copied at once, because setenv can change the storage it points into.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable for the scope.
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as the string literals used
  // here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SdlAudioWithoutDevice, ChannelsAndSoundsExistAndStaySilentWithOneReason) {
  struct Case {
    const char* what;
    bool open;
    const char* driver;
    const char* device;
    bool reason;
  } cases[] = {{"not asked to open", false, "dummy", nullptr, false},
               {"no such driver", true, "no-such-driver", nullptr, true},
               {"a device that will not open", true, "alsa", "no-such-device", true}};
  for (const Case& c : cases) {
    std::string said;
    std::unique_ptr<MixerAudio> made;
    {
      // The mixer is built while both variables are set and stderr is captured; both are put back
      // before any check runs.
      ScopedEnv driver("SDL_AUDIODRIVER", c.driver), device("AUDIODEV", c.device);
      testing::internal::CaptureStderr();
      made = std::make_unique<MixerAudio>(c.open);
      said = testing::internal::GetCapturedStderr();
    }
    MixerAudio& audio = *made;
    EXPECT_FALSE(audio.deviceOpen()) << c.what;
    // A reason is given only when opening was asked for and failed; not asking leaves no device
    // and no reason.
    EXPECT_EQ(!audio.noDeviceReason().empty(), c.reason)
        << c.what << ": " << audio.noDeviceReason();
    EXPECT_EQ(said, "") << c.what
                        << ": the sound libraries keep quiet; the game says it in one line";
    // Without a device, channels and sounds are still kept track of: allocation starts at 0,
    // sounds keep their full length, volume and play calls are taken, and nothing ever reads as
    // playing.
    EXPECT_EQ(audio.allocChannel(), 0) << c.what;
    auto sound = audio.tone(0.1, 44100, 2, true);
    ASSERT_NE(sound, nullptr) << c.what;
    EXPECT_EQ(sound->pcm().frames(), 4410u) << c.what;
    audio.setChannelVolume(0, 0.5f);
    audio.playSound(sound, 0);
    EXPECT_EQ(audio.playSoundFresh(sound), 1) << c.what;
    EXPECT_FALSE(audio.isPlaying(0)) << c.what;
  }
}
