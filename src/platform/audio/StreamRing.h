#pragma once
// The blocks of one streamed sound on their way from the game thread, which
// fills whole blocks of 2048 stereo frames, to the mixer, which reads them
// in runs of frames. One producer, one consumer; no locks, no allocation
// after construction.
#include <atomic>
#include <cstdint>
#include <vector>

namespace plat {

class StreamRing {
 public:
  static constexpr int kBlockFrames = 2048;
  static constexpr int kBlocks = 4;

  StreamRing();

  // Game thread, while the mixer does not read this ring: forget all blocks.
  void Reset();

  // Game thread: frames written and not yet read, and whether a block fits.
  int64_t QueuedFrames() const;
  bool HasRoom() const;
  // The block to fill next (2 * kBlockFrames floats); Commit hands it over.
  float* BlockToFill();
  void Commit();

  // Mixer: the next run of readable frames within one block (at most
  // `wanted`; 0 when the game has not filled the next block yet), then
  // Consume to move past frames it has mixed.
  const float* Readable(int wanted, int& count) const;
  void Consume(int frames);

 private:
  std::vector<float> blocks_;           // kBlocks blocks of interleaved frames
  std::atomic<int64_t> written_{0};     // blocks committed
  std::atomic<int64_t> framesRead_{0};  // frames the mixer consumed
};

}  // namespace plat
