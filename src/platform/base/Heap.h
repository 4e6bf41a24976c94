#pragma once
// The C library's heap, as far as the game steers it. Big blocks
// (pictures, texture copies, road arrays) are kept each in a mapping of its
// own, so a block given back returns to the system at once instead of
// staying in the heap as a hole; and what the heap holds free can be
// returned to the system (after a race). Both do nothing where the C
// library offers neither.
namespace plat {

class Heap {
 public:
  // Once, at start-up: blocks from kBigBlock bytes up each get a mapping.
  static void MapBigBlocksApart();
  // The heap's free pages back to the system.
  static void ReturnFreePages();

  static constexpr int kBigBlock = 256 * 1024;
};

}  // namespace plat
