/*
 * Passes audio blocks between two threads through two counters that only grow between resets. The
 * producer fills the block at written_ modulo kBlocks and commits it; the consumer reads runs and
 * advances framesRead_.
 */
#include "platform/audio/StreamRing.h"

#include <algorithm>

namespace plat {

StreamRing::StreamRing() : blocks_(static_cast<std::size_t>(kBlocks) * kBlockFrames * 2, 0.0f) {}

void StreamRing::Reset() {
  written_.store(0, std::memory_order_relaxed);
  framesRead_.store(0, std::memory_order_release);
}

int64_t StreamRing::QueuedFrames() const {
  return written_.load(std::memory_order_relaxed) * kBlockFrames -
         framesRead_.load(std::memory_order_acquire);
}

bool StreamRing::HasRoom() const {
  // Rounds down, so a partly read block still counts as occupied: after 2000 frames none is free
  // again, after 2500 one is.
  const int64_t blocksRead = framesRead_.load(std::memory_order_acquire) / kBlockFrames;
  return written_.load(std::memory_order_relaxed) - blocksRead < kBlocks;
}

float* StreamRing::BlockToFill() {
  const int64_t block = written_.load(std::memory_order_relaxed) % kBlocks;
  return blocks_.data() + block * kBlockFrames * 2;
}

// The release pairs with the acquire in Readable, so the samples are visible before the block
// counts as written.
void StreamRing::Commit() { written_.fetch_add(1, std::memory_order_release); }

const float* StreamRing::Readable(int wanted, int& count) const {
  const int64_t read = framesRead_.load(std::memory_order_relaxed);
  const int64_t block = read / kBlockFrames;
  if (block >= written_.load(std::memory_order_acquire)) {
    count = 0;
    return nullptr;
  }
  const int offset = static_cast<int>(read % kBlockFrames);
  // A run stops at the block's end: at frame 2000 with 500 wanted, count is 48.
  count = std::min(wanted, kBlockFrames - offset);
  return blocks_.data() + ((block % kBlocks) * kBlockFrames + offset) * 2;
}

void StreamRing::Consume(int frames) { framesRead_.fetch_add(frames, std::memory_order_release); }

}  // namespace plat
