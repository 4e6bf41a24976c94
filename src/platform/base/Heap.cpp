#include "platform/base/Heap.h"

#include <cstddef>  // the C library's own macros, __GLIBC__ among them

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plat {

void Heap::MapBigBlocksApart() {
#if defined(__GLIBC__)
  // A fixed threshold: glibc would otherwise raise it to the size of each
  // mapped block given back, and serve the next big blocks from the heap.
  mallopt(M_MMAP_THRESHOLD, kBigBlock);
#endif
}

void Heap::ReturnFreePages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace plat
