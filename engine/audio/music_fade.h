#pragma once
// MusicFade: a linear volume ramp over real seconds. The music keeps fading while the game's
// time scale is 0 (a paused game still fades its music out), so it advances on unscaled time.

namespace engine {

class MusicFade {
 public:
  void Start(float fromVolume, float toVolume, float seconds);
  void Cancel() { active_ = false; }
  bool Active() const { return active_; }
  float Target() const { return to_; }

  // Moves the ramp on and answers the volume it has reached; ends itself at the target.
  float Advance(float seconds);

 private:
  float from_ = 0;
  float to_ = 0;
  float duration_ = 0;
  float elapsed_ = 0;
  bool active_ = false;
};

}  // namespace engine
